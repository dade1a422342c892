// A matrix: the six numbers of a transformation, as a page's content gives them. Its `SetData` copies.
#include "frame/contracts.h"
#include "plugins/binding.h"

namespace quire::plugins {
namespace {

using namespace frame;

void MakeIdentity(VEZ_Matrix2D& m) { vez::Do(VEZ_Matrix2DSet, &m, 1., 0., 0., 1., 0., 0.); }

/// The first form that fits: a matrix to copy; numbers, the missing ones of the identity; else the identity.
void New(Call& call) {
  if (call.IsA(1, ids::kPDFMatrix2D)) return call.Hand(ids::kPDFMatrix2D, call.Pointer(1));
  if (call.Is(1, moa::ValueType::kFloat) || call.Is(1, moa::ValueType::kInteger)) {
    VEZ_Matrix2D m{};
    vez::Do(VEZ_Matrix2DSet, &m, call.Number(1, 1), call.Number(2), call.Number(3), call.Number(4, 1), call.Number(5),
            call.Number(6));
    return call.Hand(ids::kPDFMatrix2D, &m);
  }
  call.HandNew(ids::kPDFMatrix2D);
}

/// A new matrix that `create` makes; this one stays as it is.
template <auto create, typename... Inputs>
void Create(Call& call, Inputs... inputs) {
  VEZ_Matrix2D m{};
  MakeIdentity(m);
  vez::Do(create, inputs..., &m);
  call.Hand(ids::kPDFMatrix2D, &m);
}

void Inverse(Call& call) { Create<VEZ_Matrix2DInverse>(call, &call.wrapped<VEZ_Matrix2D>()); }
void ZeroMatrix(Call& call) { Create<VEZ_Matrix2DCreateZeroMatrix>(call); }
void IdentityMatrix(Call& call) { Create<VEZ_Matrix2DCreateIdentityMatrix>(call); }
void RotationMatrix(Call& call) { Create<VEZ_Matrix2DCreateRotationMatrix>(call, call.Number(1)); }

constexpr const char* kInterface[] = {
    "PDFMatrix2D",
    "New():PDFMatrix2D",
    "New(m:PDFMatrix2D):PDFMatrix2D",
    "New(a:FLOAT=1, b:FLOAT=0, c:FLOAT=0, d:FLOAT=1, h:FLOAT=0, v:FLOAT=0):PDFMatrix2D",
    "Set(a:FLOAT, b:FLOAT, c:FLOAT, d:FLOAT, h:FLOAT, v:FLOAT):void",
    "Concat(a:FLOAT, b:FLOAT, c:FLOAT, d:FLOAT, h:FLOAT, v:FLOAT):void",
    "Translate(h:FLOAT, v:FLOAT):void",
    "Scale(h:FLOAT, v:FLOAT):void",
    "Inverse():PDFMatrix2D",
    "ZeroMatrix():PDFMatrix2D",
    "IdentityMatrix():PDFMatrix2D",
    "RotationMatrix(angle:FLOAT):PDFMatrix2D",
};

constexpr Handler kHandlers[] = {
    {"New", New},
    {"Set", Forward<VEZ_Matrix2DSet>},  // Unlike `New`, every number defaults to 0.
    {"Concat", Forward<VEZ_Matrix2DConcat>},
    {"Inverse", Inverse},
    {"ZeroMatrix", ZeroMatrix},
    {"IdentityMatrix", IdentityMatrix},
    {"RotationMatrix", RotationMatrix},
    {"Translate", Forward<VEZ_Matrix2DTranslate>},
    {"Scale", Forward<VEZ_Matrix2DScale>},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "PDFMatrix2D",
    .id = ids::kPDFMatrix2D,
    .registration_id = "E3372DB7-12E7-4FAC-BF22-64684FFE1FE9",
    .contract = Copy<VEZ_Matrix2D, MakeIdentity, VEZ_Matrix2DCopy>(),
    .interface = kInterface,
    .handlers = kHandlers,
};

}  // namespace quire::frame
