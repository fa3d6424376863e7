// Registering an object type through the SDK: the description first, the icon
// in each flavour's form, the host's record, and instances made and unmade
// through what the registration handed over.

#include <functional>
#include "../testmodule/host_test_support.h"

namespace
{
#ifdef C4D_R12
// The icon test below takes its expected result from this constant, so one table of cases serves
// both forms.
const bool UNLOADABLE_ICON_STILL_REGISTERS = true;   // the R12 form takes a NULL bitmap
#else
const bool UNLOADABLE_ICON_STILL_REGISTERS = false;  // the R11.5 form fails
#endif

// The tests here register under this one id, so the host has to be reset before it can be
// registered a second time.
const LONG PROBE_ID = 1099001;

// Gives each test a reset host, a plug-in folder and a freshly attached module that has already
// been initialised. Tests change the registration made by Probe and send it through Register, then
// look at what the host recorded.
class RegistrationTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    HostReset();
    HostClearFaults();
    MakePluginFolder(plugin_.Path());
    module_.Attach(&probe_);
    Filename folder(plugin_.Str().c_str());
    // The module gets the host's function table and its folder with this message, so it has to be
    // answered with 1 before a registration can be sent.
    ASSERT_EQ(module_.Send(C4DPL_INIT_SYS, HostFunctionTable(), nullptr, &folder), 1);
    // Taken after the module has started, so that Register compares only what its own call leaves
    // behind.
    bitmaps_before_ = HostLiveBitmapCount();
  }
  // Some tests inject a fault, and it must not reach the next test.
  void TearDown() override { HostClearFaults(); }

  // Builds a registration that succeeds as it stands. A test then spoils one field, so a refusal
  // can be traced to that field. A null icon asks for a type without one.
  TestRegistration Probe(const char* icon = "icon.tif") const
  {
    TestRegistration r;
    r.id          = PROBE_ID;
    r.name        = "Probe object";
    r.info        = OBJECT_GENERATOR | OBJECT_INPUT;
    r.description = "Oprobe";
    r.icon        = icon;
    r.disklevel   = 3;
    return r;
  }

  // Sends the registration to the module and returns the answer the module wrote into r. The
  // message result and r.answer are separate: the message must be answered with 1 even when the
  // host refuses the type. Each call also checks that the count of live bitmaps is back at the
  // starting value, whether or not the registration succeeded.
  Bool Register(TestRegistration& r)
  {
    EXPECT_EQ(module_.Message(PROBE_MSG_REGISTER, &r), 1);
    EXPECT_EQ(HostLiveBitmapCount(), bitmaps_before_) << "the icon bitmap must be freed when the call returns";
    return r.answer;
  }

  ScratchFolder   plugin_;
  TestProbe       probe_;
  // Declared after the folder and the probe, so it is destroyed before them and they outlive the
  // module that was attached to them.
  FreshTestModule module_;
  LONG            bitmaps_before_ = 0;
};

TEST_F(RegistrationTest, RegistersTheTypeWithItsDescriptionAndIcon)
{
  TestRegistration r = Probe();
  ASSERT_TRUE(Register(r));

  const HostPluginRecord* rec = HostFindPlugin(PROBE_ID);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->name, "Probe object");
  // This is OBJECT_GENERATOR | OBJECT_INPUT from Probe, written as the plain number the host must
  // have received.
  EXPECT_EQ(rec->info, 12);
  EXPECT_EQ(rec->description, "Oprobe");
  EXPECT_EQ(rec->disklevel, 3);
  EXPECT_NE(rec->alloc, nullptr);
  EXPECT_NE(rec->destructor, nullptr);
  EXPECT_TRUE(rec->has_icon);
  EXPECT_EQ(rec->icon_width, LONG(ICON_W));
  EXPECT_EQ(rec->icon_height, LONG(ICON_H));

  const HostDescription* desc = HostFindDescription(PROBE_ID);
  ASSERT_NE(desc, nullptr);
  EXPECT_EQ(desc->name, "Oprobe");
  // Finding a parameter shows that the description file was read, not just that its name was
  // noted.
  EXPECT_NE(desc->Find("PROBE_COUNT"), nullptr);
}

TEST_F(RegistrationTest, IconThatCannotBeLoadedDependsOnTheFlavourForm)
{
  // This file exists and has the right extension, so the case gets past opening the file and fails
  // on the contents.
  WriteFile(plugin_.Path() / "res" / "broken.tif", "II*\0 this is no image");
  struct Case
  {
    const char* name;
    const char* icon;
    bool        bitmap_fault;
  };
  const Case cases[] = {
    { "missing file", "absent.tif", false },
    { "not an image", "broken.tif", false },
    { "no bitmap to load into", "icon.tif", true },
  };
  for (const Case& c : cases)
  {
    // Each case registers PROBE_ID again, which would be refused if the record of the case before
    // were still there.
    HostReset();
    // The fault is set after the reset and hits the first bitmap allocation. The icon file itself
    // is good in this case.
    if (c.bitmap_fault)
      HostFailAt(FAULT_BITMAP_ALLOC, 1);
    TestRegistration r = Probe(c.icon);
    EXPECT_EQ(bool(Register(r)), UNLOADABLE_ICON_STILL_REGISTERS) << c.name;
    const HostPluginRecord* rec = HostFindPlugin(PROBE_ID);
    if (UNLOADABLE_ICON_STILL_REGISTERS)
    {
      ASSERT_NE(rec, nullptr) << c.name;
      // The type is registered, but the record must say that it has no icon.
      EXPECT_FALSE(rec->has_icon) << c.name;
      EXPECT_NE(HostFindDescription(PROBE_ID), nullptr) << c.name;
    }
    else
    {
      EXPECT_EQ(rec, nullptr) << c.name;
      // This differs from a type the host itself refuses: in RefusalsRegisterNothing the
      // description stays registered in that case.
      EXPECT_EQ(HostFindDescription(PROBE_ID), nullptr) << c.name << ": a failed registration leaves nothing";
    }
  }
}

TEST_F(RegistrationTest, NoIconRegistersWithoutOne)
{
  // R12: a NULL bitmap; R11.5: an empty file name, for which no bitmap is made.
  TestRegistration r = Probe(nullptr);
  ASSERT_TRUE(Register(r));
  ASSERT_NE(HostFindPlugin(PROBE_ID), nullptr);
  EXPECT_FALSE(HostFindPlugin(PROBE_ID)->has_icon);
  // The host counts how often this point is reached even with no fault set. Zero shows that no
  // bitmap was asked for, not merely that none was left over.
  EXPECT_EQ(HostFaultOccurrences(FAULT_BITMAP_ALLOC), 0);
}

TEST_F(RegistrationTest, RefusalsRegisterNothing)
{
  struct Case
  {
    const char*    name;
    bool           inject;
    HostFaultPoint fault;
    const char*    description;
    bool           description_kept;
  };
  // The fault named in the second case is not used, because inject is false there. In the third
  // case the description goes in before the type is refused, so it is the one case where the
  // description remains.
  const Case cases[] = {
    { "the host refuses the description", true, FAULT_REGISTER_DESCRIPTION, "Oprobe", false },
    { "the description is not in the folder", false, FAULT_REGISTER_DESCRIPTION, "Omissing", false },
    { "the host refuses the type", true, FAULT_REGISTER_PLUGIN, "Oprobe", true },
  };
  for (const Case& c : cases)
  {
    HostReset();
    if (c.inject)
      HostFailAt(c.fault, 1);
    TestRegistration r = Probe();
    r.description = c.description;
    EXPECT_FALSE(Register(r)) << c.name;
    // Whichever step fails, there must be no record of the type.
    EXPECT_EQ(HostFindPlugin(PROBE_ID), nullptr) << c.name;
    EXPECT_EQ(HostFindDescription(PROBE_ID) != nullptr, c.description_kept) << c.name;
  }
}

TEST_F(RegistrationTest, EmptyDescriptionNameRegistersTheTypeAlone)
{
  TestRegistration r = Probe();
  r.description = "";
  ASSERT_TRUE(Register(r));
  EXPECT_NE(HostFindPlugin(PROBE_ID), nullptr);
  EXPECT_EQ(HostFindDescription(PROBE_ID), nullptr);
  // Zero shows that the step was skipped. A description that was tried and refused would have been
  // counted here.
  EXPECT_EQ(HostFaultOccurrences(FAULT_REGISTER_DESCRIPTION), 0);
}

TEST_F(RegistrationTest, SecondTypeUnderTheSameIdIsRefusedAndTheFirstStays)
{
  TestRegistration first = Probe();
  ASSERT_TRUE(Register(first));
  // The second registration has another name and no icon, so the checks on name and icon below
  // would both show if it had overwritten the first record.
  TestRegistration second = Probe(nullptr);
  second.name = "Impostor";
  EXPECT_FALSE(Register(second));
  ASSERT_EQ(HostPlugins().size(), 1u);
  EXPECT_EQ(HostFindPlugin(PROBE_ID)->name, "Probe object");
  EXPECT_TRUE(HostFindPlugin(PROBE_ID)->has_icon);
}

// ---- instances ----------------------------------------------------------------

class InstanceTest : public RegistrationTest
{
protected:
  // Registers the type without an icon on top of the base set-up, then keeps the host's record.
  // The tests below make and unmake instances only through the alloc and destructor pointers in
  // that record, as the host would.
  void SetUp() override
  {
    RegistrationTest::SetUp();
    TestRegistration r = Probe(nullptr);
    ASSERT_TRUE(Register(r));
    rec_ = HostFindPlugin(PROBE_ID);
    ASSERT_NE(rec_, nullptr);
  }

  // Points at the host's own record, so it is not freed here.
  const HostPluginRecord* rec_ = nullptr;
};

TEST_F(InstanceTest, AllocatorUsesTheHostsStorageWithItsLineAndFile)
{
  // The live count is taken just before the call, so the tests compare differences and do not
  // depend on what is already allocated.
  const LONG live = HostLiveAllocations();
  NodeData*  data = rec_->alloc();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(probe_.constructed, 1);
  EXPECT_EQ(HostLiveAllocations(), live + 1);
  // The probe notes the line and file of its allocation, and the host must have been given the
  // same two values.
  EXPECT_EQ(HostLastAllocLine(), probe_.alloc_line);
  EXPECT_EQ(HostLastAllocFile(), probe_.alloc_file);
  rec_->destructor(data);
}

TEST_F(InstanceTest, AllocatorAnswersNullWithoutConstructingWhenStorageRunsOut)
{
  const LONG live = HostLiveAllocations();
  // The first operator new after this line fails. The allocator must then return null without
  // running the constructor, which is why the constructed count stays 0.
  HostFailAt(FAULT_OPERATOR_NEW, 1);
  EXPECT_EQ(rec_->alloc(), nullptr);
  EXPECT_EQ(probe_.constructed, 0);
  EXPECT_EQ(HostLiveAllocations(), live);
}

TEST_F(InstanceTest, DestructorDeletesOnceAndReturnsTheStorage)
{
  const LONG live = HostLiveAllocations();
  NodeData*  data = rec_->alloc();
  ASSERT_NE(data, nullptr);
  rec_->destructor(data);
  EXPECT_EQ(probe_.destructed, 1);
  EXPECT_EQ(HostLiveAllocations(), live);

  // A null instance must be accepted and change nothing: the destructor count stays at 1 and the
  // storage count stays where it was.
  rec_->destructor(nullptr);
  EXPECT_EQ(probe_.destructed, 1);
  EXPECT_EQ(HostLiveAllocations(), live);
}

TEST_F(InstanceTest, TwoInstancesAreIndependent)
{
  NodeData* a = rec_->alloc();
  NodeData* b = rec_->alloc();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  rec_->destructor(a);
  EXPECT_EQ(probe_.destructed, 1);
  // A call on b after a is gone shows that b does not rely on anything a held.
  EXPECT_TRUE(b->Init(nullptr));
  rec_->destructor(b);
  EXPECT_EQ(probe_.destructed, 2);
}

// The type overrides none of the operations listed here in a way that changes the answer, so each
// call must give the base class default. Most arguments are null, and the defaults have to cope
// with that.
TEST_F(InstanceTest, InheritedOperationsGiveTheBaseClassAnswers)
{
  NodeData* data = rec_->alloc();
  ASSERT_NE(data, nullptr);
  // The cast is valid because the module registered this as an object type, so the instance is an
  // ObjectData.
  ObjectData* object = static_cast<ObjectData*>(data);
  DescID      id(1);
  GeData      value;
  String      help;
  Matrix      axis;

  struct Case
  {
    const char*           name;
    // The calls have different return types, so each is brought to a long. Those that return a
    // pointer are compared with null, and 0 then means that no object was returned. The lambdas
    // capture locals by reference and must run before this test returns.
    std::function<long()> call;
    long                  answer;
  };
  const Case cases[] = {
    { "Init", [&] { return long(data->Init(nullptr)); }, TRUE },
    { "Read", [&] { return long(data->Read(nullptr, nullptr, 0)); }, TRUE },
    { "Write", [&] { return long(data->Write(nullptr, nullptr)); }, TRUE },
    { "Message", [&] { return long(data->Message(nullptr, 1, nullptr)); }, TRUE },
    { "CopyTo", [&] { return long(data->CopyTo(nullptr, nullptr, nullptr, 0, nullptr)); }, TRUE },
    { "GetDocument", [&] { return long(data->GetDocument(nullptr) != nullptr); }, 0 },
#ifdef C4D_R115
    { "GetBranchInfoEx", [&] { return long(data->GetBranchInfoEx(nullptr, nullptr, 0)); }, 0 },
#endif
    { "GetBranchInfo", [&] { return long(data->GetBranchInfo(nullptr, nullptr, 0, 0)); }, 0 },
    { "IsInstanceOf", [&] { return long(data->IsInstanceOf(nullptr, Onull)); }, FALSE },
    { "GetDEnabling", [&] { return long(data->GetDEnabling(nullptr, id, value, DESCFLAGS_ENABLE(0), nullptr)); },
      TRUE },
    { "GetVirtualObjects", [&] { return long(object->GetVirtualObjects(nullptr, nullptr) != nullptr); }, 0 },
    { "GetContour", [&] { return long(object->GetContour(nullptr, nullptr, 0, nullptr) != nullptr); }, 0 },
    { "GetHandleCount", [&] { return long(object->GetHandleCount(nullptr)); }, 0 },
    { "DetectHandle", [&] { return long(object->DetectHandle(nullptr, nullptr, 0, 0, 0)); }, -1 },
    { "Draw", [&] { return long(object->Draw(nullptr, 0, nullptr, nullptr)); }, DRAWRESULT_SKIP },
    { "Execute", [&] { return long(object->Execute(nullptr, nullptr, nullptr, 0, 0)); }, EXECUTIONRESULT_OK },
    { "AddToExecution", [&] { return long(object->AddToExecution(nullptr, nullptr)); }, FALSE },
    { "GetModelingAxis", [&] { return long(object->GetModelingAxis(nullptr, nullptr, axis)); }, TRUE },
  };
  // The calls are made here, one after the other on the same instance, and not while the table is
  // built.
  for (const Case& c : cases)
    EXPECT_EQ(c.call(), c.answer) << c.name;

  // Both vectors start at 7 so that zero afterwards proves that GetDimension wrote them.
  Vector mp(7, 7, 7), rad(7, 7, 7);
  object->GetDimension(nullptr, &mp, &rad);
  EXPECT_EQ(mp, Vector());
  EXPECT_EQ(rad, Vector());
  rec_->destructor(data);
}
}
