// Objects and their hierarchy: allocation by type, info flags, the list operations,
// freeing with everything below, and tags.

#include <gtest/gtest.h>
#include "c4d_host_testing.h"
#include "rope_generator.h"
#include "spline_fixture.h"

namespace
{

// The names of op's children, in order.
std::string Children(BaseObject* op)
{
  std::string names;
  for (BaseObject* c = op->GetDown(); c; c = c->GetNext())
    names += std::string(names.empty() ? "" : " ") + c->GetName().GetCString();
  return names;
}

BaseObject* Named(const char* name)
{
  BaseObject* op = BaseObject::Alloc(Onull);
  if (op)
    op->SetName(String(name));
  return op;
}
}

TEST(Hierarchy, BuiltInTypesCarryTheirInfoFlagsAndUnknownTypesAreRefused)
{
  struct Case
  {
    LONG type;
    LONG info;
  };
  const Case cases[] = {{Ospline, OBJECT_ISSPLINE},
                        {Osplinenside, OBJECT_ISSPLINE},
                        {Osplinecircle, OBJECT_ISSPLINE},
                        {Osweep, OBJECT_GENERATOR | OBJECT_INPUT},
                        {Onull, 0}};
  for (const Case& c : cases)
  {
    BaseObject* op = BaseObject::Alloc(c.type);
    ASSERT_NE(op, nullptr) << "type " << c.type;
    EXPECT_EQ(op->GetType(), c.type);
    EXPECT_EQ(op->GetInfo(), c.info) << "type " << c.type;
    BaseObject::Free(op);
  }
  LONG live = HostLiveObjectCount();
  EXPECT_EQ(BaseObject::Alloc(4711), nullptr) << "neither built in nor registered";
  EXPECT_EQ(HostLiveObjectCount(), live);
}

TEST(Hierarchy, RegisteredTypeIsMadeThroughItsAllocatorAndInit)
{
  ASSERT_TRUE(RopeTypeRegistered());
  BaseObject* op = BaseObject::Alloc(kRopeType);
  ASSERT_NE(op, nullptr);
  EXPECT_NE(op->GetNodeData(), nullptr);
  EXPECT_EQ(op->GetInfo(), OBJECT_GENERATOR | OBJECT_INPUT) << "the registered info";
  EXPECT_GT(op->GetDataInstance()->GetEntryCount(), 0) << "Init has filled the container";
  LONG storage = HostLiveAllocations();
  BaseObject::Free(op);
  EXPECT_LT(HostLiveAllocations(), storage) << "the instance goes back through the registered destructor";

  HostFailAt(FAULT_SPLINEDATA_ALLOC, 1);  // the generator's Init then answers FALSE
  LONG live = HostLiveObjectCount();
  EXPECT_EQ(BaseObject::Alloc(kRopeType), nullptr);
  HostClearFaults();
  EXPECT_EQ(HostLiveObjectCount(), live);
  EXPECT_EQ(HostLiveAllocations(), storage - 1) << "a failed Init leaves no instance behind";
}

TEST(Hierarchy, InsertionsPlaceTheObjectAndTakeItFromWhereItHung)
{
  BaseObject* root = Named("root");
  BaseObject* a = Named("a");
  BaseObject* b = Named("b");
  BaseObject* c = Named("c");
  BaseObject* d = Named("d");
  a->InsertUnderLast(root);
  b->InsertUnderLast(root);
  EXPECT_EQ(Children(root), "a b");
  c->InsertUnder(root);
  EXPECT_EQ(Children(root), "c a b");
  d->InsertAfter(a);
  EXPECT_EQ(Children(root), "c a d b");
  b->InsertBefore(c);
  EXPECT_EQ(Children(root), "b c a d");
  EXPECT_EQ(root->GetDownLast(), d);
  EXPECT_EQ(d->GetUp(), root);
  EXPECT_EQ(c->GetPred(), b);

  a->InsertUnderLast(d);  // moving takes it out of its old place
  EXPECT_EQ(Children(root), "b c d");
  EXPECT_EQ(Children(d), "a");
  d->Remove();
  EXPECT_EQ(Children(root), "b c");
  EXPECT_EQ(d->GetUp(), nullptr);
  EXPECT_EQ(d->GetNext(), nullptr);
  EXPECT_EQ(d->GetPred(), nullptr);
  EXPECT_EQ(Children(d), "a") << "its children go with it";
  BaseObject::Free(root);
  BaseObject::Free(d);
}

TEST(Hierarchy, InsertionsThatWouldMakeALoopAreRefused)
{
  BaseObject* root = Named("root");
  BaseObject* child = Named("child");
  child->InsertUnderLast(root);
  root->InsertUnderLast(child);
  root->InsertUnder(root);
  root->InsertAfter(child);
  child->InsertUnderLast(nullptr);
  EXPECT_EQ(root->GetUp(), nullptr);
  EXPECT_EQ(child->GetUp(), root);
  EXPECT_EQ(Children(root), "child");
  BaseObject::Free(root);
}

TEST(Hierarchy, FreeTakesTheObjectOutAndFreesEverythingBelow)
{
  BaseObject* root = Named("root");
  BaseObject* a = Named("a");
  BaseObject* b = Named("b");
  a->InsertUnderLast(root);
  b->InsertUnderLast(root);
  Named("below a")->InsertUnderLast(a);
  a->MakeTag(Tphong);
  LONG live = HostLiveObjectCount();
  BaseObject::Free(a);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(HostLiveObjectCount(), live - 2);
  EXPECT_EQ(Children(root), "b");
  EXPECT_EQ(b->GetPred(), nullptr);
  BaseObject* none = nullptr;
  BaseObject::Free(none);
  BaseObject::Free(root);
  EXPECT_TRUE(HostBadFrees().empty());
}

TEST(Hierarchy, TagsAreFoundByTypeAndNumberAndKilled)
{
  BaseObject* op = BaseObject::Alloc(Osweep);
  BaseTag* first = op->MakeTag(Tphong);
  BaseTag* second = op->MakeTag(Tphong, first);
  VariableTag* points = op->MakeVariableTag(Tpoint, 4);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(points, nullptr);
  EXPECT_EQ(op->GetFirstTag(), points) << "a tag without predecessor comes first";
  EXPECT_EQ(first->GetNext(), second) << "a tag goes after its predecessor";
  EXPECT_EQ(op->GetTag(Tphong, 0), first);
  EXPECT_EQ(op->GetTag(Tphong, 1), second);
  EXPECT_EQ(op->GetTag(Tphong, 2), nullptr);
  EXPECT_EQ(points->GetDataCount(), 4);
  EXPECT_EQ(op->MakeVariableTag(Tphong, 3), nullptr) << "a phong tag holds no array";
  EXPECT_EQ(op->MakeVariableTag(Tpoint, -1), nullptr);
  op->KillTag(Tphong, 0);
  EXPECT_EQ(op->GetTag(Tphong, 0), second);
  op->KillTag(Tphong, 5);
  EXPECT_EQ(op->GetTag(Tphong, 0), second) << "no such tag: nothing killed";
  BaseObject::Free(op);
  EXPECT_TRUE(HostBadFrees().empty());
}
