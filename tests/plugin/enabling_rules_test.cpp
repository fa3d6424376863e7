// Which parameters a VintorX object reports as enabled, for the values the other
// parameters hold; asked as the host asks, with any value, flags and deeper levels.

#include <set>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "c4d_host.h"
#include "c4d_host_testing.h"
#include "plugin_host.h"
#include "../../res/description/Ovintor.h"

namespace
{
// Checks the enabled answer for 49 parameter ids against a table of container contents. For each
// table row the first test writes the defaults or empties the container, stores the row's values
// in order and asks about the 19 ruled and 30 unruled ids. Each id is asked 49 times: once through
// the host and 48 times straight at the node's data. The second test reuses the empty-container
// row for a node whose container can't be had, then asks twice with no node at all.
const LONG ID_VINTORX = 1021523;

// The ids that have a rule.
const LONG kRuled[] = { 1009, 1010, 2000, 2001, 2002, 2003, 2004, 2005, 2006, 2007,
                        2008, 2009, 2010, 2011, 2012, 2013, 10012, 10034, 10035 };

// Ids without a rule: the object's other parameters, the ones the rules read, and
// ids the object does not define.
const LONG kUnruled[] = { 10001, 10002, 10003, 10004, 10013, 10016, 10021, 10024, 10025, 10026,
                          10032, 10033, 10037, 1000, 1002, 1003, 1004, 1005, 1006, 1012,
                          0, -1, 1001, 1007, 1008, 1011, 1999, 2014, 10000, ID_VINTORX };

// Picks the setter that Store uses, and with it the type the value has in the container. The type
// is part of a case because a rule may read a value as another type than the stored one.
enum Kind
{
  AS_LONG,
  AS_BOOL,
  AS_REAL  // stores `real`
};

struct Stored
{
  LONG id;
  Kind kind;
  // Used for AS_LONG and AS_BOOL; an AS_REAL entry puts 0 here and its number in the next field.
  LONG value;
  Real real = 0;
};

// The set of enabled ids is complete: a ruled id missing from it is expected to be disabled, not
// skipped. A new rule therefore means going through every row. Ids without a rule are not looked
// up in it.
struct Case
{
  const char*         name;
  Bool                from_empty;  // FALSE: the defaults Init wrote
  std::vector<Stored> stored;
  std::set<LONG>      enabled;     // the ruled ids that are enabled
};

// The rows pin down where each rule switches. A start or end of 1 or 3 enables 2013; 2 or 3
// enables 2002, 2007 to 2009 and 2012, plus 2003 and 2005 for the start or 2004 and 2006 for the
// end. So 3 gives both groups, and 4 or -1 neither. Closed paths turn off 2000 and 2001 but not
// those groups. 2010 needs cap type 0 or 1, even without a cap. The regular grid is on at 1 but
// not at 2 or -1, parallel movement at 7 and -1 too. Keep "empty container" second, since another
// test takes it by index.
const Case kCases[] = {
  { "defaults", FALSE, {}, { 1009, 1010, 2000, 2001, 2013, 10012, 10035 } },
  { "empty container", TRUE, {}, { 1009, 1010, 2000, 2001, 2010, 10012 } },
  { "empty container, start 3", TRUE, { { VINTORX_CAP_START, AS_LONG, 3 } },
    { 1009, 1010, 2000, 2001, 2002, 2003, 2005, 2007, 2008, 2009, 2010, 2012, 2013, 10012 } },

  { "closed paths", FALSE, { { VINTORX_CLOSED, AS_BOOL, TRUE } }, { 1009, 1010, 2013, 10012, 10035 } },
  { "closed paths, start 3", FALSE, { { VINTORX_CLOSED, AS_BOOL, TRUE }, { VINTORX_CAP_START, AS_LONG, 3 } },
    { 1009, 1010, 2002, 2003, 2005, 2007, 2008, 2009, 2012, 2013, 10012, 10035 } },

  { "start 2, end 0", FALSE, { { VINTORX_CAP_START, AS_LONG, 2 }, { VINTORX_CAP_END, AS_LONG, 0 } },
    { 1009, 1010, 2000, 2001, 2002, 2003, 2005, 2007, 2008, 2009, 2012, 10012, 10035 } },
  { "start 0, end 2", FALSE, { { VINTORX_CAP_START, AS_LONG, 0 }, { VINTORX_CAP_END, AS_LONG, 2 } },
    { 1009, 1010, 2000, 2001, 2002, 2004, 2006, 2007, 2008, 2009, 2012, 10012, 10035 } },
  { "start 0, end 1", FALSE, { { VINTORX_CAP_START, AS_LONG, 0 }, { VINTORX_CAP_END, AS_LONG, 1 } },
    { 1009, 1010, 2000, 2001, 2013, 10012, 10035 } },
  { "start 1, end 0", FALSE, { { VINTORX_CAP_START, AS_LONG, 1 }, { VINTORX_CAP_END, AS_LONG, 0 } },
    { 1009, 1010, 2000, 2001, 2013, 10012, 10035 } },
  { "start 3, end 0", FALSE, { { VINTORX_CAP_START, AS_LONG, 3 }, { VINTORX_CAP_END, AS_LONG, 0 } },
    { 1009, 1010, 2000, 2001, 2002, 2003, 2005, 2007, 2008, 2009, 2012, 2013, 10012, 10035 } },
  { "start 0, end 3", FALSE, { { VINTORX_CAP_START, AS_LONG, 0 }, { VINTORX_CAP_END, AS_LONG, 3 } },
    { 1009, 1010, 2000, 2001, 2002, 2004, 2006, 2007, 2008, 2009, 2012, 2013, 10012, 10035 } },
  { "start 0, end 0", FALSE, { { VINTORX_CAP_START, AS_LONG, 0 }, { VINTORX_CAP_END, AS_LONG, 0 } },
    { 1009, 1010, 2000, 2001, 10012, 10035 } },
  { "start 4, end -1", FALSE, { { VINTORX_CAP_START, AS_LONG, 4 }, { VINTORX_CAP_END, AS_LONG, -1 } },
    { 1009, 1010, 2000, 2001, 10012, 10035 } },

  { "cap type 0 without any cap", FALSE,
    { { VINTORX_CAP_START, AS_LONG, 0 }, { VINTORX_CAP_END, AS_LONG, 0 }, { VINTORX_CAP_TYPE, AS_LONG, 0 } },
    { 1009, 1010, 2000, 2001, 2010, 10012, 10035 } },
  { "cap type 1", FALSE, { { VINTORX_CAP_TYPE, AS_LONG, 1 } },
    { 1009, 1010, 2000, 2001, 2010, 2013, 10012, 10035 } },
  { "cap type 3", FALSE, { { VINTORX_CAP_TYPE, AS_LONG, 3 } }, { 1009, 1010, 2000, 2001, 2013, 10012, 10035 } },
  { "cap type -1", FALSE, { { VINTORX_CAP_TYPE, AS_LONG, -1 } },
    { 1009, 1010, 2000, 2001, 2013, 10012, 10035 } },

  { "regular grid on", FALSE, { { VINTORX_CAP_2010, AS_BOOL, TRUE } },
    { 1009, 1010, 2000, 2001, 2011, 2013, 10012, 10035 } },
  { "regular grid stored as the integer 1", FALSE, { { VINTORX_CAP_2010, AS_LONG, 1 } },
    { 1009, 1010, 2000, 2001, 2011, 2013, 10012, 10035 } },
  { "regular grid stored as the integer 2", FALSE, { { VINTORX_CAP_2010, AS_LONG, 2 } },
    { 1009, 1010, 2000, 2001, 2013, 10012, 10035 } },
  { "regular grid stored as the integer -1", FALSE, { { VINTORX_CAP_2010, AS_LONG, -1 } },
    { 1009, 1010, 2000, 2001, 2013, 10012, 10035 } },

  { "parallel movement on", FALSE, { { VINTORX_SWEEP_1005, AS_BOOL, TRUE } },
    { 2000, 2001, 2013, 10012, 10035 } },
  { "parallel movement stored as the integer 7", FALSE, { { VINTORX_SWEEP_1005, AS_LONG, 7 } },
    { 2000, 2001, 2013, 10012, 10035 } },
  { "parallel movement stored as the integer -1", FALSE, { { VINTORX_SWEEP_1005, AS_LONG, -1 } },
    { 2000, 2001, 2013, 10012, 10035 } },
  { "parallel movement stored as the integer 0", FALSE, { { VINTORX_SWEEP_1005, AS_LONG, 0 } },
    { 1009, 1010, 2000, 2001, 2013, 10012, 10035 } },
  // the integer reading of 0.5 is 0, its boolean reading TRUE
  { "parallel movement stored as the real 0.5", FALSE, { { VINTORX_SWEEP_1005, AS_REAL, 0, 0.5 } },
    { 1009, 1010, 2000, 2001, 2013, 10012, 10035 } },

  { "all segments", FALSE, { { VINTORX_ALL_SEGMENTS, AS_BOOL, TRUE } }, { 1009, 1010, 2000, 2001, 2013, 10035 } },

  { "subdivision mode 0", FALSE, { { VINTORX_PATH_SUBDIVISION_MODE, AS_LONG, 0 } },
    { 1009, 1010, 2000, 2001, 2013, 10012 } },
  { "subdivision mode 1", FALSE, { { VINTORX_PATH_SUBDIVISION_MODE, AS_LONG, 1 } },
    { 1009, 1010, 2000, 2001, 2013, 10012, 10034 } },
  { "subdivision mode 2", FALSE, { { VINTORX_PATH_SUBDIVISION_MODE, AS_LONG, 2 } },
    { 1009, 1010, 2000, 2001, 2013, 10012, 10034 } },
  { "subdivision mode 4", FALSE, { { VINTORX_PATH_SUBDIVISION_MODE, AS_LONG, 4 } },
    { 1009, 1010, 2000, 2001, 2013, 10012 } },
};

void Store(BaseContainer& bc, const Stored& s)
{
  if (s.kind == AS_BOOL)
    bc.SetBool(s.id, s.value);
  else if (s.kind == AS_REAL)
    bc.SetReal(s.id, s.real);
  else
    bc.SetLong(s.id, s.value);
}

// Ways the host may ask about one id: deeper levels, any value, flags and item
// description. None of them may change the answer.
struct Asking
{
  std::vector<DescID> ids;
  std::vector<GeData> values;
  std::vector<LONG>   flags;
  BaseContainer       itemdesc;
  // Holds a pointer to itemdesc in this same object, so an Asking has to be built in place; a copy
  // would still point at the original's container.
  std::vector<const BaseContainer*> itemdescs;

  explicit Asking(LONG id)
  {
    ids.push_back(DescID(id));
    // The deeper levels are ruled ids themselves, so an answer taken from the wrong level shows
    // up: with the defaults 1009 is enabled, while 2011, 10034 and 2010 are not.
    ids.push_back(DescID(DescLevel(id, DA_LONG, ID_VINTORX), DescLevel(2011)));
    DescID deep(DescLevel(id), DescLevel(10034));
    deep.PushId(DescLevel(2010));
    ids.push_back(deep);
    values = { GeData(), GeData(LONG(1)), GeData(Real(0.5)), GeData(String("text")) };
    flags  = { 0, 1 };  // the R12 flags type holds no other value
    itemdesc.SetLong(1, 0);
    itemdescs = { NULL, &itemdesc };
  }
};

// Gives failure messages the full path, such as DescID(1009, 2011) for the second way of asking
// about 1009.
std::string Describe(const DescID& id)
{
  std::string text = "DescID(";
  for (LONG i = 0; i < id.GetDepth(); ++i)
    text += (i ? ", " : "") + std::to_string(id[i].id);
  return text + ")";
}

class EnablingRules : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_NE(StartedPlugin(), nullptr);
    HostClearFaults();
    op_ = BaseObject::Alloc(ID_VINTORX);
    ASSERT_NE(op_, nullptr);
    ASSERT_NE(op_->GetDataInstance(), nullptr);
    ASSERT_NE(op_->GetNodeData(), nullptr);
  }

  void TearDown() override
  {
    // A test that stops at a failed ASSERT may leave its fault armed, so it is cleared before the
    // object is freed and before the next test.
    HostClearFaults();
    BaseObject::Free(op_);
  }

  // Every way of asking about id answers expected.
  void ExpectAnswer(const char* name, LONG id, Bool expected)
  {
    EXPECT_EQ(HostGetDEnabling(op_, DescID(id)), expected) << name << ": id " << id << " asked by the host";
    Asking asking(id);
    NodeData* data = op_->GetNodeData();
    // 3 ids, 4 values, 2 flags and 2 item descriptions make 48 questions. ASSERT leaves this
    // method at the first wrong answer, so one broken rule does not print 48 failures; the caller
    // still goes on to the next id.
    for (const DescID& desc : asking.ids)
      for (const GeData& value : asking.values)
        for (LONG flags : asking.flags)
          for (const BaseContainer* itemdesc : asking.itemdescs)
          {
            Bool answer = data->GetDEnabling(op_, desc, value, static_cast<DESCFLAGS_ENABLE>(flags), itemdesc);
            ASSERT_EQ(answer, expected) << name << ": " << Describe(desc) << ", value type " << value.GetType()
                                        << ", flags " << flags << (itemdesc ? ", with" : ", without")
                                        << " item description";
          }
  }

  void ExpectAnswers(const Case& c)
  {
    for (LONG id : kRuled)
      ExpectAnswer(c.name, id, c.enabled.count(id) ? TRUE : FALSE);
    for (LONG id : kUnruled)
      ExpectAnswer(c.name, id, TRUE);
  }

  // Starts as NULL because gtest runs TearDown even when an ASSERT in SetUp has failed before the
  // allocation.
  BaseObject* op_ = NULL;
};
}

TEST_F(EnablingRules, EachParameterFollowsTheValuesOfThoseItDependsOn)
{
  for (const Case& c : kCases)
  {
    BaseContainer& bc = *op_->GetDataInstance();
    if (c.from_empty)
      bc.FlushAll();
    else
      ASSERT_TRUE(op_->GetNodeData()->Init(op_)) << c.name;
    // These go on top of the defaults or the emptied container, so a row names just the values in
    // which it differs.
    for (const Stored& s : c.stored)
      Store(bc, s);
    // Read after the case's own writes, so that a difference further down can come only from the
    // questions.
    const ULONG dirty = bc.GetDirty();
    ExpectAnswers(c);
    EXPECT_EQ(bc.GetDirty(), dirty) << c.name << ": asking changed the container";
    // The next case starts from the defaults again, without these values.
    bc.FlushAll();
  }
}

TEST_F(EnablingRules, ANodeWithoutAContainerAnswersAsAnEmptyOne)
{
  // Values that would give other answers, hidden behind the missing container.
  BaseContainer& bc = *op_->GetDataInstance();
  bc.SetBool(VINTORX_CLOSED, TRUE);
  bc.SetLong(VINTORX_CAP_TYPE, 2);
  bc.SetLong(VINTORX_PATH_SUBDIVISION_MODE, 3);
  // The fault has to last for all 2401 questions of ExpectAnswers, not just the first lookup. Were
  // the container found again, the closed paths stored above would turn 2000 and 2001 off.
  HostFailAt(FAULT_CONTAINER, 1, ID_VINTORX, TRUE);
  const Case& empty = kCases[1];
  // Guards the index: a row inserted at the front of the table stops the test here instead of
  // comparing with the wrong set.
  ASSERT_STREQ(empty.name, "empty container");
  ExpectAnswers(empty);
  HostClearFaults();

  NodeData* data = op_->GetNodeData();
  // One answer expected TRUE and one expected FALSE, so a constant answer for a missing node can't
  // pass both.
  EXPECT_EQ(data->GetDEnabling(NULL, DescID(2010), GeData(), static_cast<DESCFLAGS_ENABLE>(0), NULL), TRUE)
    << "no node: the cap type reads 0";
  EXPECT_EQ(data->GetDEnabling(NULL, DescID(10035), GeData(), static_cast<DESCFLAGS_ENABLE>(0), NULL), FALSE)
    << "no node: the subdivision mode reads 0";
}
