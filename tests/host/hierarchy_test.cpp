// Objects and their hierarchy: allocation by type, info flags, the list operations,
// freeing with everything below, and tags.

#include <functional>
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

namespace
{
// Every link below op read both ways: each child's parent is op, each predecessor
// links back to it, and op's last child is where its list ends. Answers the first
// broken link, or "" when all hold.
std::string BrokenLink(BaseObject* op)
{
  const std::string at = op->GetName().GetCString();
  GeListNode* pred = nullptr;
  for (BaseObject* c = op->GetDown(); c; c = c->GetNext())
  {
    const std::string name = c->GetName().GetCString();
    if (c->GetUp() != op)
      return name + " does not name " + at + " as its parent";
    if (c->GetPred() != pred)
      return name + " has the wrong predecessor";
    std::string below = BrokenLink(c);
    if (!below.empty())
      return below;
    pred = c;
  }
  if (op->GetDownLast() != pred)
    return at + "'s last child is not the end of its list";
  return "";
}

// root with children a b c, and d under b; x stands alone.
struct Scene
{
  BaseObject* root = Named("root");
  BaseObject* a = Named("a");
  BaseObject* b = Named("b");
  BaseObject* c = Named("c");
  BaseObject* d = Named("d");
  BaseObject* x = Named("x");
  Scene()
  {
    a->InsertUnderLast(root);
    b->InsertUnderLast(root);
    c->InsertUnderLast(root);
    d->InsertUnderLast(b);
  }
  ~Scene()
  {
    BaseObject* loose = x->GetUp() ? nullptr : x;  // else it goes with the root
    BaseObject::Free(root);
    BaseObject::Free(loose);
  }
};
}

TEST(Hierarchy, EveryListOperationKeepsTheLinksAndTheLastChildRight)
{
  struct Case
  {
    const char*                      name;
    std::function<void(Scene& s)>    change;
    const char*                      root;  // root's children afterwards
    const char*                      underB;
  };
  const Case cases[] = {
    {"as first child", [](Scene& s) { s.x->InsertUnder(s.root); }, "x a b c", "d"},
    {"as first child of an empty list", [](Scene& s) { s.x->InsertUnder(s.d); }, "a b c", "d"},
    {"as last child", [](Scene& s) { s.x->InsertUnderLast(s.root); }, "a b c x", "d"},
    {"as last child of an empty list", [](Scene& s) { s.x->InsertUnderLast(s.a); }, "a b c", "d"},
    {"before the first", [](Scene& s) { s.x->InsertBefore(s.a); }, "x a b c", "d"},
    {"before the last", [](Scene& s) { s.x->InsertBefore(s.c); }, "a b x c", "d"},
    {"after the first", [](Scene& s) { s.x->InsertAfter(s.a); }, "a x b c", "d"},
    {"after the last", [](Scene& s) { s.x->InsertAfter(s.c); }, "a b c x", "d"},
    {"after an only child", [](Scene& s) { s.x->InsertAfter(s.d); }, "a b c", "d x"},
    {"the first removed", [](Scene& s) { s.a->Remove(); s.a->InsertUnderLast(s.x); }, "b c", "d"},
    {"the last removed", [](Scene& s) { s.c->Remove(); s.c->InsertUnderLast(s.x); }, "a b", "d"},
    {"a middle one removed", [](Scene& s) { s.b->Remove(); s.b->InsertUnderLast(s.x); }, "a c", "d"},
    {"an only child removed", [](Scene& s) { s.d->Remove(); s.d->InsertUnderLast(s.x); }, "a b c", ""},
    {"the last moved to the front", [](Scene& s) { s.c->InsertUnder(s.root); }, "c a b", "d"},
    {"the first moved to the end", [](Scene& s) { s.a->InsertUnderLast(s.root); }, "b c a", "d"},
    {"the last moved under another", [](Scene& s) { s.c->InsertUnderLast(s.b); }, "a b", "d c"},
    {"the last moved before the first", [](Scene& s) { s.c->InsertBefore(s.a); }, "c a b", "d"},
    {"the first moved after the last", [](Scene& s) { s.a->InsertAfter(s.c); }, "b c a", "d"},
    {"an only child moved up after its parent", [](Scene& s) { s.d->InsertAfter(s.c); }, "a b c d", ""},
    {"the first freed", [](Scene& s) { BaseObject::Free(s.a); }, "b c", "d"},
    {"the last freed", [](Scene& s) { BaseObject::Free(s.c); }, "a b", "d"},
    {"a middle one freed with its child", [](Scene& s) { BaseObject::Free(s.b); }, "a c", ""},
    {"an only child freed", [](Scene& s) { BaseObject::Free(s.d); }, "a b c", ""},
  };
  for (const Case& c : cases)
  {
    Scene s;
    BaseObject* b = s.b;
    c.change(s);
    EXPECT_EQ(Children(s.root), c.root) << c.name;
    EXPECT_EQ(BrokenLink(s.root), "") << c.name;
    EXPECT_EQ(BrokenLink(s.x), "") << c.name;
    if (s.b)
    {
      EXPECT_EQ(Children(b), c.underB) << c.name;
      EXPECT_EQ(BrokenLink(b), "") << c.name;
    }
    // Appending again after the change must land at the end that the links show.
    BaseObject* y = Named("y");
    y->InsertUnderLast(s.root);
    EXPECT_EQ(Children(s.root), std::string(c.root) + (*c.root ? " y" : "y")) << c.name << ", then appended";
    EXPECT_EQ(BrokenLink(s.root), "") << c.name << ", then appended";
  }
  EXPECT_TRUE(HostBadFrees().empty());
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
