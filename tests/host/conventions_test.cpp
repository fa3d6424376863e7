// The host's rotation conventions: heading/pitch/bank of a direction, the matrix of
// a rotation, its decomposition, and an object's placement as one state.

#include <cmath>
#include <limits>
#include <cstring>
#include <gtest/gtest.h>
#include "c4d_host_testing.h"
#include "spline_fixture.h"

namespace
{
// Narrowed once here, so the expected angles have the same width as the host's own.
const Real kPi = Real(pi);

// Compares each component with an absolute tolerance. A NaN in got fails the check, because no
// comparison with NaN holds. The message prints both whole vectors, so one bad component can be
// judged with its neighbours.
void ExpectNear(const Vector& got, const Vector& want, Real tol, const std::string& what)
{
  EXPECT_NEAR(got.x, want.x, tol) << what << ": got " << Text(got) << ", want " << Text(want);
  EXPECT_NEAR(got.y, want.y, tol) << what << ": got " << Text(got) << ", want " << Text(want);
  EXPECT_NEAR(got.z, want.z, tol) << what << ": got " << Text(got) << ", want " << Text(want);
}

// One tolerance serves the offset and the axes alike, so a caller with large offsets has to allow
// for their rounding too.
void ExpectMatrixNear(const Matrix& got, const Matrix& want, Real tol, const std::string& what)
{
  ExpectNear(got.off, want.off, tol, what + " offset");
  ExpectNear(got.v1, want.v1, tol, what + " x axis");
  ExpectNear(got.v2, want.v2, tol, what + " y axis");
  ExpectNear(got.v3, want.v3, tol, what + " z axis");
}

bool Finite(const Vector& v)
{
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Directions all round the sphere, including the axes and near-vertical ones.
std::vector<Vector> SampleDirections()
{
  std::vector<Vector> dirs = {Vector(1, 0, 0),  Vector(-1, 0, 0), Vector(0, 0, 1),   Vector(0, 0, -1),
                              Vector(1, 1, 0),  Vector(0, 1, 0),  Vector(0, -1, 0),  Vector(3, -4, 12),
                              Vector(0.001f, 1, 0.001f), Vector(-2, 0.5f, -7), Vector(1e-3f, 0, -1)};
  for (int a = 0; a < 12; a++)
    for (int e = -2; e <= 2; e++)
    {
      // Twelve headings 30 degrees apart, each at elevations -72, -36, 0, 36 and 72 degrees. The
      // poles are not reached here and come from the fixed list above. The factor 3 makes the
      // directions longer than one, so a missing normalisation would show.
      Real az = kPi * Real(a) / 6, el = kPi * Real(e) / 5;
      dirs.push_back(Vector(std::cos(el) * std::sin(az), std::sin(el), std::cos(el) * std::cos(az)) * Real(3));
    }
  return dirs;
}
}

TEST(Conventions, ZAxisOfTheRotationOfADirectionLiesAlongIt)
{
  for (const Vector& t : SampleDirections())
  {
    // Goes from direction to angles to matrix. Only the z axis is compared because bank turns
    // about that axis and leaves it where it is, so a direction says nothing about bank.
    Matrix m = HPBToMatrix(VectorToHPB(t));
    ExpectNear(m.v3, Normalize(t), Real(10) * kFlavourTolerance, "direction " + Text(t));
  }
}

TEST(Conventions, HeadingAndPitchOfNamedDirections)
{
  struct Case
  {
    const char* name;
    Vector      t;
    Vector      hpb;
  };
  // Headings run from 0 up to 2 pi: the x axis gives 3 pi / 2, not -pi / 2, since the z axis of a
  // rotation has -sin(h) * cos(p) as its x. Straight up or down has no heading of its own and gets
  // 0, and so does the nearly vertical case, although its small x part alone would point to 3 pi /
  // 2. Zero and NaN input read like straight down.
  const Case cases[] = {
    {"zero tangent", Vector(0, 0, 0), Vector(0, -kPi / 2, 0)},
    {"up the y axis", Vector(0, 5, 0), Vector(0, kPi / 2, 0)},
    {"down the y axis", Vector(0, -5, 0), Vector(0, -kPi / 2, 0)},
    {"nearly vertical, up", Vector(1e-6f, 1, 0), Vector(0, kPi / 2, 0)},
    {"x axis", Vector(1, 0, 0), Vector(3 * kPi / 2, 0, 0)},
    {"minus x axis", Vector(-1, 0, 0), Vector(kPi / 2, 0, 0)},
    {"z axis", Vector(0, 0, 1), Vector(0, 0, 0)},
    {"minus z axis", Vector(0, 0, -1), Vector(kPi, 0, 0)},
    {"diagonal (1, 1, 0)", Vector(1, 1, 0), Vector(3 * kPi / 2, kPi / 4, 0)},
    {"not a number", Vector(NAN, 0, 0), Vector(0, -kPi / 2, 0)},
  };
  for (const Case& c : cases)
    ExpectNear(VectorToHPB(c.t), c.hpb, kFlavourTolerance, c.name);
}

TEST(Conventions, RotationIsHeadingThenPitchThenBank)
{
  // The first three samples turn one angle each, so a failure there names the angle with the wrong
  // sign or axis. The last two mix all three and fail if the order of the turns is changed.
  const Vector samples[] = {Vector(0.3f, 0, 0), Vector(0, 0.4f, 0), Vector(0, 0, 0.5f), Vector(1.1f, -0.7f, 2.3f),
                            Vector(-2.5f, 1.2f, -0.4f)};
  for (const Vector& r : samples)
  {
    // The expected matrix is worked out from sines and cosines here, independently of HPBToMatrix.
    // With h = pi / 2 and the others 0 it gives v1 = (0, 0, 1), v2 = (0, 1, 0) and v3 = (-1, 0,
    // 0): a positive heading carries z towards -x.
    Real ch = std::cos(r.x), sh = std::sin(r.x), cp = std::cos(r.y), sp = std::sin(r.y), cb = std::cos(r.z),
         sb = std::sin(r.z);
    // RotY(h) * RotX(p) * RotZ(b) written out axis by axis.
    Matrix want(Vector(), Vector(cb * ch + sb * sp * sh, sb * cp, cb * sh - sb * sp * ch),
                Vector(-sb * ch + cb * sp * sh, cb * cp, -sb * sh - cb * sp * ch), Vector(-sh * cp, sp, ch * cp));
    ExpectMatrixNear(HPBToMatrix(r), want, kFlavourTolerance, "rotation " + Text(r));
  }
}

TEST(Conventions, DecompositionGivesBackTheRotation)
{
  // Includes a pitch of plus and minus pi / 2, where heading and bank turn about the same axis and
  // many pairs of angles give one rotation.
  const Vector samples[] = {Vector(0, 0, 0),        Vector(0.3f, 0.2f, 0.1f), Vector(3.0f, -1.2f, -2.9f),
                            Vector(-1.5f, 1.5f, 0.7f), Vector(0.4f, kPi / 2, 0.9f), Vector(2.0f, -kPi / 2, -0.3f),
                            Vector(kPi, 0, kPi)};
  for (const Vector& r : samples)
  {
    Matrix m = HPBToMatrix(r);
    Vector back = MatrixToHPB(m);
    // Compares matrices and not angles, because the angles read back may be another valid set for
    // the same rotation. For example (pi, 0, pi) is the same turn as (0, pi, 0).
    ExpectMatrixNear(HPBToMatrix(back), m, Real(20) * kFlavourTolerance, "rotation " + Text(r));
  }
}

TEST(Conventions, DecompositionDoesNotDependOnTheAxesLengths)
{
  // Pitch stays inside plus and minus pi / 2, and heading and bank inside plus and minus pi, so
  // the angles can be compared directly. Negative headings are expected back as they are, unlike
  // those of VectorToHPB, which start at 0.
  const Vector rotations[] = {Vector(0.3f, 0.2f, 0.1f), Vector(3.0f, -1.2f, -2.9f), Vector(-1.5f, 1.4f, 0.7f)};
  // Unit, unit but for a rounding or two, a little longer than any rounding, and scaled.
  const Real   near_one = 1 + 2 * std::numeric_limits<Real>::epsilon();
  const Real   past_one = 1 + 64 * std::numeric_limits<Real>::epsilon();
  // The small excess is put on each axis in turn, so a check for unit length that looks at only
  // some axes would be caught. The last entry has three clearly different lengths.
  const Vector scales[] = {Vector(1, 1, 1), Vector(near_one, 1, near_one), Vector(past_one, 1, 1),
                           Vector(1, past_one, 1), Vector(1, 1, past_one), Vector(2, 0.5f, 3)};
  for (const Vector& r : rotations)
  {
    const Matrix unit = HPBToMatrix(r);
    for (const Vector& s : scales)
    {
      // Multiplying an axis by a positive factor changes its length but not its direction, so the
      // angles must stay the same.
      const Matrix scaled(Vector(), unit.v1 * s.x, unit.v2 * s.y, unit.v3 * s.z);
      ExpectNear(MatrixToHPB(scaled), r, Real(20) * kFlavourTolerance, "rotation " + Text(r) + " scale " + Text(s));
    }
  }
}

TEST(Conventions, DegenerateMatricesReadBackFinite)
{
  struct Case
  {
    const char* name;
    Matrix      m;
  };
  // None of these has three independent axes, so there may be no single right rotation. The test
  // asks only for finite numbers and prescribes no angles.
  const Case cases[] = {
    {"zero axes", Matrix(Vector(1, 2, 3), Vector(), Vector(), Vector())},
    {"parallel x and y", Matrix(Vector(), Vector(1, 0, 0), Vector(2, 0, 0), Vector(0, 0, 1))},
    {"all three parallel", Matrix(Vector(), Vector(0, 1, 0), Vector(0, 2, 0), Vector(0, -1, 0))},
    {"zero z axis", Matrix(Vector(), Vector(1, 0, 0), Vector(0, 1, 0), Vector())},
    {"not a number", Matrix(Vector(), Vector(NAN, 0, 0), Vector(0, NAN, 0), Vector(0, 0, NAN))},
  };
  for (const Case& c : cases)
  {
    EXPECT_TRUE(Finite(MatrixToHPB(c.m))) << c.name << ": " << Text(MatrixToHPB(c.m));
    BaseObject* op = BaseObject::Alloc(Onull);
    ASSERT_NE(op, nullptr);
    // The same matrix also goes through an object, since rotation and scale are read back from its
    // local matrix by their own functions.
    op->SetMl(c.m);
    EXPECT_TRUE(Finite(RelativeRotation(op))) << c.name << " rotation " << Text(RelativeRotation(op));
    EXPECT_TRUE(Finite(RelativeScale(op))) << c.name << " scale " << Text(RelativeScale(op));
    BaseObject::Free(op);
  }
}

TEST(Conventions, ZeroAxisIsImpliedByTheOtherTwo)
{
  Matrix full = HPBToMatrix(Vector(0.5f, 0.3f, 0.2f));
  // Two perpendicular unit axes fix the third. The offset stays zero because the matrix rebuilt
  // from angles has none.
  Matrix no_z(Vector(), full.v1, full.v2, Vector());
  ExpectMatrixNear(HPBToMatrix(MatrixToHPB(no_z)), full, Real(20) * kFlavourTolerance, "z axis missing");
}

TEST(Conventions, PlacementIsTranslateRotateScale)
{
  BaseObject* op = BaseObject::Alloc(Onull);
  ASSERT_NE(op, nullptr);
  Vector pos(10, -4, 2), rot(0.7f, -0.3f, 1.9f), scale(2, 0.5f, 3);
  SetRelativePosition(op, pos);
  SetRelativeRotation(op, rot);
  SetRelativeScale(op, scale);
  Matrix r = HPBToMatrix(rot);
  // Scale acts first, along the object's own axes: each rotated axis is multiplied by its own
  // factor, and the position is neither turned nor scaled. Uneven factors are used so that scaling
  // after the rotation would give a different matrix.
  Matrix want(pos, r.v1 * scale.x, r.v2 * scale.y, r.v3 * scale.z);
  ExpectMatrixNear(op->GetMl(), want, kFlavourTolerance, "local matrix");
  ExpectMatrixNear(op->GetMg(), want, kFlavourTolerance, "global matrix without a parent");

  // Each later set works on the state the earlier ones left.
  SetRelativePosition(op, Vector(1, 1, 1));
  ExpectNear(op->GetMl().v3, want.v3, kFlavourTolerance, "axes after moving");
  // Exact equality on purpose: rotation and scale must come back as they were set. Reading them
  // out of the matrix again would generally bring in rounding.
  EXPECT_EQ(RelativeRotation(op), rot);
  EXPECT_EQ(RelativeScale(op), scale);
  BaseObject::Free(op);
}

TEST(Conventions, GlobalMatrixIsTheParentsTimesTheLocal)
{
  // Taken before the first Alloc, so the comparison at the end covers both objects.
  LONG before = HostLiveObjectCount();
  BaseObject* parent = BaseObject::Alloc(Onull);
  BaseObject* child = BaseObject::Alloc(Onull);
  ASSERT_NE(parent, nullptr);
  ASSERT_NE(child, nullptr);
  child->InsertUnderLast(parent);
  // Traced through: the child's 10 along z is doubled to 20, turned to point along -x and added to
  // 100, which gives 80.
  SetRelativePosition(parent, Vector(100, 0, 0));
  SetRelativeRotation(parent, Vector(kPi / 2, 0, 0));
  SetRelativeScale(parent, Vector(2, 2, 2));
  SetRelativePosition(child, Vector(0, 0, 10));
  // Heading pi/2 turns z into -x; the parent doubles lengths.
  ExpectNear(child->GetMg().off, Vector(80, 0, 0), Real(10) * kFlavourTolerance, "child offset");

  // The axes have unit length, so under a parent that doubles lengths the child's own scale has to
  // come out as 0.5 on each axis.
  Matrix target(Vector(5, 6, 7), Vector(0, 1, 0), Vector(-1, 0, 0), Vector(0, 0, 1));
  SetGlobalMatrix(child, target);
  ExpectMatrixNear(child->GetMg(), target, Real(10) * kFlavourTolerance, "global matrix set under a parent");
  ExpectNear(RelativeScale(child), Vector(0.5f, 0.5f, 0.5f), kFlavourTolerance, "scale read back");
  Matrix rebuilt = HPBToMatrix(RelativeRotation(child));
  // The local x axis carries the scale 0.5, so it is normalised before it is compared with the
  // axis of the pure rotation.
  ExpectNear(Normalize(child->GetMl().v1), rebuilt.v1, Real(10) * kFlavourTolerance, "rotation read back");
  // Frees the child as well; a separate Free of the child after this would touch an object that is
  // already gone.
  BaseObject::Free(parent);
  EXPECT_EQ(HostLiveObjectCount(), before) << "the parent takes its child along";
}

// The host keeps the global matrix between queries and remakes only what a set
// touched; whatever the order of sets and queries, the answer is the parent's global
// matrix times the local one, to the bit.
static bool IsIdentity(const Matrix& m)
{
  // Compared with == and no tolerance: a parent that is only nearly the identity must still go
  // through the product.
  return m.off == Vector() && m.v1 == Vector(1, 0, 0) && m.v2 == Vector(0, 1, 0) && m.v3 == Vector(0, 0, 1);
}

TEST(Conventions, GlobalMatrixAfterAnySequenceOfSetsIsTheFreshProduct)
{
  BaseObject* grand = BaseObject::Alloc(Onull);
  BaseObject* parent = BaseObject::Alloc(Onull);
  BaseObject* child = BaseObject::Alloc(Onull);
  ASSERT_NE(grand, nullptr);
  ASSERT_NE(parent, nullptr);
  ASSERT_NE(child, nullptr);
  parent->InsertUnderLast(grand);
  child->InsertUnderLast(parent);
  // The parent is turned and unevenly scaled and the grandparent moved, so a stale matrix at
  // either level changes the child's result.
  SetRelativeRotation(parent, Vector(0.3f, -0.7f, 1.1f));
  SetRelativeScale(parent, Vector(2, 0.5f, 3));
  SetRelativePosition(grand, Vector(-4, 9, 1));

  Matrix r = HPBToMatrix(Vector(-1.2f, 0.4f, 0.9f));
  const Matrix frame(Vector(5, -6, 7), r.v1, r.v2, r.v3);
  struct Step
  {
    const char* what;
    // A function pointer can't capture, so the objects and the frame are handed to each step as
    // arguments, in the order grandparent, parent, child.
    void (*apply)(BaseObject* grand, BaseObject* parent, BaseObject* child, const Matrix& frame);
  };
  // The order matters. The child is taken out, moved alone and put back; the parents then stay at
  // the identity until the last step moves the grandparent off it. A new step has to leave the
  // child under the parent at the end, because the list is run twice on the same objects.
  const Step steps[] = {
      {"move the child", [](BaseObject*, BaseObject*, BaseObject* c, const Matrix&) { SetRelativePosition(c, Vector(1, 2, 3)); }},
      {"move it again", [](BaseObject*, BaseObject*, BaseObject* c, const Matrix&) { SetRelativePosition(c, Vector(-0.0f, 8, -2)); }},
      {"turn it", [](BaseObject*, BaseObject*, BaseObject* c, const Matrix&) { SetRelativeRotation(c, Vector(0.2f, 0.1f, -3)); }},
      {"move it after turning", [](BaseObject*, BaseObject*, BaseObject* c, const Matrix&) { SetRelativePosition(c, Vector(4, 4, 4)); }},
      {"scale it", [](BaseObject*, BaseObject*, BaseObject* c, const Matrix&) { SetRelativeScale(c, Vector(3, 3, 3)); }},
      {"set its global matrix", [](BaseObject*, BaseObject*, BaseObject* c, const Matrix& f) { SetGlobalMatrix(c, f); }},
      {"move it after the matrix", [](BaseObject*, BaseObject*, BaseObject* c, const Matrix&) { SetRelativePosition(c, Vector(0, -5, 0)); }},
      {"move the parent", [](BaseObject*, BaseObject* p, BaseObject*, const Matrix&) { SetRelativePosition(p, Vector(10, 0, -1)); }},
      {"turn the grandparent", [](BaseObject* g, BaseObject*, BaseObject*, const Matrix&) { SetRelativeRotation(g, Vector(1, 0, 0)); }},
      {"move the child once more", [](BaseObject*, BaseObject*, BaseObject* c, const Matrix&) { SetRelativePosition(c, Vector(7, 0, 0)); }},
      {"take the child out", [](BaseObject*, BaseObject*, BaseObject* c, const Matrix&) { c->Remove(); }},
      {"move it alone", [](BaseObject*, BaseObject*, BaseObject* c, const Matrix&) { SetRelativePosition(c, Vector(2, 2, 2)); }},
      {"put it back", [](BaseObject*, BaseObject* p, BaseObject* c, const Matrix&) { c->InsertUnderLast(p); }},
      {"bring the parents to the identity",
       [](BaseObject* g, BaseObject* p, BaseObject*, const Matrix&) {
         // Undoes what the setup and earlier steps changed. The grandparent's scale is not set
         // anywhere in this test, so it needs no reset.
         SetRelativePosition(g, Vector());
         SetRelativeRotation(g, Vector());
         SetRelativePosition(p, Vector());
         SetRelativeRotation(p, Vector());
         SetRelativeScale(p, Vector(1, 1, 1));
       }},
      {"set a global matrix of signed zeros under them",
       [](BaseObject*, BaseObject*, BaseObject* c, const Matrix&) {
         SetGlobalMatrix(c, Matrix(Vector(-0.0f, 3, -0.0f), Vector(-0.0f, -0.0f, -1), Vector(-0.0f, 1, -0.0f),
                                   Vector(1, -0.0f, -0.0f)));
       }},
      {"move it by signed zeros", [](BaseObject*, BaseObject*, BaseObject* c, const Matrix&) { SetRelativePosition(c, Vector(-0.0f, -0.0f, 5)); }},
      {"move the grandparent off the identity", [](BaseObject* g, BaseObject*, BaseObject*, const Matrix&) { SetRelativePosition(g, Vector(0, 1, 0)); }},
  };
  // Under parents whose global matrix is the identity the child's global matrix is its
  // local one, signed zeros and all (a product would turn -0 into 0); otherwise it is
  // the product with the parent's.
  // Queried after every step, and once more after each second step only.
  for (int stride = 1; stride <= 2; stride++)
    for (size_t i = 0; i < sizeof(steps) / sizeof(steps[0]); i++)
    {
      steps[i].apply(grand, parent, child, frame);
      // With stride 1 the remainder is 0 for each i, so every step is checked. With stride 2 only
      // even steps are, so two changes pile up between queries and a set that relies on a fresh
      // global matrix would be found out.
      if (i % static_cast<size_t>(stride) != 0)
        continue;
      const BaseObject* up = child->GetUp();
      // up is null while the child is out of the tree, and its global matrix is then the local
      // one.
      Matrix want = up && !IsIdentity(up->GetMg()) ? up->GetMg() * child->GetMl() : child->GetMl();
      Matrix got = child->GetMg();
      // Compares bytes because == treats -0 and 0 as equal and would miss a lost sign.
      EXPECT_EQ(0, std::memcmp(&got, &want, sizeof(Matrix))) << steps[i].what << " (stride " << stride << ")";
    }
  // The child is back under the parent by now, so freeing the top takes all three along.
  BaseObject::Free(grand);
}

TEST(Conventions, UnderAnIdentityTheGlobalMatrixSetIsTheLocalMatrixBitForBit)
{
  BaseObject* parent = BaseObject::Alloc(Onull);
  BaseObject* child = BaseObject::Alloc(Onull);
  ASSERT_NE(parent, nullptr);
  ASSERT_NE(child, nullptr);
  child->InsertUnderLast(parent);
  // A turn by right angles with negative zeros among its entries. Running it through a product or
  // an inverse would turn some of them into 0, as -0 + 0 gives 0, so the bytes match only if the
  // matrix is taken over unchanged.
  const Matrix m(Vector(-0.0f, 2, -0.0f), Vector(-0.0f, -0.0f, 1), Vector(1, -0.0f, -0.0f), Vector(-0.0f, 1, -0.0f));
  SetGlobalMatrix(child, m);
  const Matrix local = child->GetMl();
  const Matrix global = child->GetMg();
  EXPECT_EQ(0, std::memcmp(&local, &m, sizeof(Matrix)));
  EXPECT_EQ(0, std::memcmp(&global, &m, sizeof(Matrix)));
  BaseObject::Free(parent);
}

TEST(Conventions, LocalMatrixDecomposesIntoPositionRotationScale)
{
  Vector pos(3, 4, 5), rot(-0.8f, 0.6f, 2.2f), scale(1.5f, 4, 0.25f);
  Matrix r = HPBToMatrix(rot);
  BaseObject* op = BaseObject::Alloc(Onull);
  ASSERT_NE(op, nullptr);
  // The reverse of the placement test: the matrix is set whole and the three parts are read out of
  // it. The factors are positive and the pitch is below pi / 2, so exactly these values are
  // expected.
  op->SetMl(Matrix(pos, r.v1 * scale.x, r.v2 * scale.y, r.v3 * scale.z));
  ExpectNear(RelativePosition(op), pos, kFlavourTolerance, "position");
  // Scale and angles have to be worked out from the axes, while the position is just the offset,
  // hence the wider tolerances here and below.
  ExpectNear(RelativeScale(op), scale, Real(10) * kFlavourTolerance, "scale");
  ExpectNear(RelativeRotation(op), rot, Real(20) * kFlavourTolerance, "rotation");
  BaseObject::Free(op);
}

TEST(Conventions, InverseUndoesTheMatrix)
{
  Matrix r = HPBToMatrix(Vector(0.4f, -1.1f, 0.3f));
  // Uneven scale and an offset, so an inverse that merely swapped rows and columns, right for a
  // pure rotation, would fail.
  Matrix m(Vector(7, -2, 9), r.v1 * Real(2), r.v2 * Real(0.5), r.v3 * Real(3));
  ExpectMatrixNear(Invert(m) * m, Matrix(), Real(10) * kFlavourTolerance, "inverse times matrix");
  // The x and y axes are parallel, so no inverse exists. The expected answer is the plain
  // identity, with the offset (1, 2, 3) dropped too, and tolerance 0 allows no deviation.
  ExpectMatrixNear(Invert(Matrix(Vector(1, 2, 3), Vector(1, 0, 0), Vector(2, 0, 0), Vector(0, 0, 1))), Matrix(), 0,
                   "singular matrix");
}
