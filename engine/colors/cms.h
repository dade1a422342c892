// lcms2 for the colour topics: profiles and transforms that go when their scope ends, and its complaints kept
// quiet (a failure says why in its own words).
#pragma once

#include <lcms2.h>

#include <memory>

namespace quire::engine::cms {

struct ProfileCloser {
  void operator()(void* profile) const { cmsCloseProfile(profile); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;

struct TransformCloser {
  void operator()(void* transform) const { cmsDeleteTransform(transform); }
};
using Transform = std::unique_ptr<void, TransformCloser>;

inline void Quiet(cmsContext, cmsUInt32Number, const char*) {}

/// A profile of the bytes, or none.
inline Profile FromMemory(const void* bytes, std::size_t size) {
  cmsSetLogErrorHandler(Quiet);
  return Profile(cmsOpenProfileFromMem(bytes, static_cast<cmsUInt32Number>(size)));
}

}  // namespace quire::engine::cms
