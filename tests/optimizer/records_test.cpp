// What the settings records hold, read at their `Pointer` after each setter: the defaults, the field that each
// handler and property writes, and the copies that the whole takes of its parts.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host/runtime/host.h"
#include "vez/optimizer.h"

namespace quire::testing {
namespace {

using host::Value;

// Loads the four settings plugins into a host and tests their objects from both sides. A test
// makes an object with `New`, takes a reference to its native record with `RecordOf`, then changes
// the object through `Call` or `Assign` and reads the outcome through that same reference. The
// reference is a live view rather than a copy, so it serves for the whole test but holds only as
// long as its object does. Each test has its own fixture, and so its own host.
class RecordsTest : public ::testing::Test {
 protected:
  RecordsTest() {
    for (const char* plugin : {QUIRE_IMAGE_SETTINGS_PLUGIN, QUIRE_MONO_IMAGE_SETTINGS_PLUGIN,
                               QUIRE_OPTIMIZER_SETTINGS_PLUGIN, QUIRE_TEXT_SETTINGS_PLUGIN}) {
      host.Load(plugin);
    }
  }
  // Runs after the test body has returned and its local values are gone, so a plugin still in use
  // here means that a reference was not released.
  void TearDown() override { EXPECT_TRUE(host.PluginsInUse().empty()) << "an object outlived its test"; }

  Value New(const char* name) {
    Value made;
    // `EXPECT_EQ` rather than `ASSERT_EQ`, which cannot be used in a function that returns a
    // value. The name must be one that a loaded plugin registers, since the result of the lookup
    // is dereferenced unchecked.
    EXPECT_EQ(host.New(*host.FindXtra(name), made), moa::kOk) << name;
    return made;
  }

  /// The record that the object's `Pointer` leads to.
  template <typename Record>
  const Record& RecordOf(const Value& object) {
    moa::Value out{};
    const Value unread;
    EXPECT_EQ(object.object().GetProp(unread.raw(), host.symbols().Intern("Pointer"), 0, nullptr, &out), moa::kOk);
    const Value pointer = Value::Adopt(out);
    // The property is an integer that holds an address. Nothing checks that `Record` is the type
    // kept there, so the caller must name the one that fits the object.
    return *reinterpret_cast<const Record*>(static_cast<std::intptr_t>(pointer.integer()));
  }

  moa::Result Call(const Value& object, const char* name, std::vector<Value> arguments) {
    // The object itself goes first, as the receiver, so the count includes it: `SetImageDPI` with
    // two resolutions passes three arguments, and a call with none still has an element 0 to point
    // at.
    arguments.insert(arguments.begin(), object);
    moa::CallRecord call = {.selector = host.symbols().Intern(name),
                            .argument_count = static_cast<std::int32_t>(arguments.size()),
                            .arguments = arguments[0].raw()};
    const moa::Result code = object.object().CallHandler(&call);
    // Checked for refused calls as well: an error code comes with a VOID result too.
    EXPECT_TRUE(Value::Adopt(call.result).is(host::Type::kVoid)) << name << " answers VOID";
    return code;
  }

  moa::Result Assign(const Value& object, const char* name, const Value& value) {
    return object.object().SetProp(host.symbols().Intern(name), 0, nullptr, value.raw());
  }

  host::Host host;
};

TEST_F(RecordsTest, NewRecordsHoldTheDefaults) {
  const Value image = New("ImageSettings");
  const Value mono = New("MonoImageSettings");
  const Value whole = New("OptimizerSettings");
  const Value text = New("TextSettings");

  const auto& colour = RecordOf<VEZ_OptimizerImageSettings>(image);
  EXPECT_EQ(colour.compression_mode, VEZ_ImageCompressionRetain);
  EXPECT_EQ(colour.downsample_mode, VEZ_DownsampleDefault);
  EXPECT_EQ(colour.quality, 5);
  EXPECT_EQ(colour.max_dpi, 225.0);
  EXPECT_EQ(colour.resample_dpi, 150.0);
  // One sum checks both flags: either one at 1 would make it differ from 0.
  EXPECT_EQ(colour.force_recompression + colour.force_changes, 0);

  const auto& one_bit = RecordOf<VEZ_OptimizerMonoImageSettings>(mono);
  EXPECT_EQ(one_bit.compression_mode, VEZ_MonoCompressionJBIG2);
  EXPECT_EQ(one_bit.max_dpi, 450.0);
  EXPECT_EQ(one_bit.resample_dpi, 300.0);

  const auto& all = RecordOf<VEZ_OptimizerSettings>(whole);
  // The comparison is of raw bytes, padding included, so a new whole must hold the same bytes as a
  // new part and not only equal fields.
  EXPECT_EQ(std::memcmp(&all.color_image, &colour, sizeof colour), 0);
  EXPECT_EQ(std::memcmp(&all.grayscale_image, &colour, sizeof colour), 0);
  EXPECT_EQ(std::memcmp(&all.mono_image, &one_bit, sizeof one_bit), 0);
  const auto& fonts = RecordOf<VEZ_OptimizerTextSettings>(text);
  EXPECT_EQ(fonts.subset_fonts + fonts.embed_fonts + all.text.subset_fonts + all.text.embed_fonts, 0);
}

// Each handler and property writes its own field, reading a mistyped or missing scalar as 0; a flag keeps 1 or 0.
TEST_F(RecordsTest, EachSetterWritesItsField) {
  const Value image = New("ImageSettings");
  const Value mono = New("MonoImageSettings");
  const auto& colour = RecordOf<VEZ_OptimizerImageSettings>(image);
  const auto& one_bit = RecordOf<VEZ_OptimizerMonoImageSettings>(mono);

  for (const Value& settings : {image, mono}) {
    // Only one resolution is given, so the missing second is read as 0 and replaces the default:
    // `resample_dpi` goes from 150 to 0 in the colour record and from 300 to 0 in the mono one.
    EXPECT_EQ(Call(settings, "SetImageDPI", {Value::Integer(150)}), moa::kOk);
  }
  EXPECT_EQ(colour.max_dpi, 150.0);
  EXPECT_EQ(colour.resample_dpi, 0.0);
  EXPECT_EQ(one_bit.max_dpi, 150.0);
  EXPECT_EQ(one_bit.resample_dpi, 0.0);
  // A resolution may be a float, but a string is not parsed: "300" counts as mistyped and gives 0.
  EXPECT_EQ(Call(mono, "SetImageDPI", {Value::Float(600.5), Value::String("300")}), moa::kOk);
  EXPECT_EQ(one_bit.max_dpi, 600.5);
  EXPECT_EQ(one_bit.resample_dpi, 0.0);

  EXPECT_EQ(Call(image, "SetCompressionMode", {Value::Integer(VEZ_ImageCompressionJPEG2000)}), moa::kOk);
  EXPECT_EQ(Call(image, "SetDownsampleMode", {Value::Integer(VEZ_DownsampleOff)}), moa::kOk);
  EXPECT_EQ(Call(image, "SetQuality", {Value::Integer(9)}), moa::kOk);
  // Any nonzero number sets a flag to 1, here 5 and, below, -1.
  EXPECT_EQ(Call(image, "ForceChanges", {Value::Integer(5)}), moa::kOk);
  EXPECT_EQ(Call(image, "ForceRecompression", {Value::Integer(-1)}), moa::kOk);
  EXPECT_EQ(colour.compression_mode, VEZ_ImageCompressionJPEG2000);
  EXPECT_EQ(colour.downsample_mode, VEZ_DownsampleOff);
  EXPECT_EQ(colour.quality, 9);
  EXPECT_EQ(colour.force_changes, 1);
  EXPECT_EQ(colour.force_recompression, 1);
  EXPECT_EQ(colour.max_dpi, 150.0) << "the resolutions stay";

  // A mode takes no float, unlike a resolution: 2.0 is read as 0, which is the retain mode, and
  // not as mode 2.
  EXPECT_EQ(Call(image, "SetCompressionMode", {Value::Float(2.0)}), moa::kOk);
  EXPECT_EQ(colour.compression_mode, VEZ_ImageCompressionRetain);
  // With no argument the flag is cleared, not left at the 1 set above.
  EXPECT_EQ(Call(image, "ForceChanges", {}), moa::kOk);
  EXPECT_EQ(colour.force_changes, 0);

  // The properties reach the same fields as the handlers, so quality goes from 9 to 3, and the
  // flag given 2 is again kept as 1.
  EXPECT_EQ(Assign(image, "Quality", Value::Integer(3)), moa::kOk);
  EXPECT_EQ(Assign(image, "CompressionMode", Value::Integer(VEZ_ImageCompressionFlate)), moa::kOk);
  EXPECT_EQ(Assign(image, "ForceChanges", Value::Integer(2)), moa::kOk);
  EXPECT_EQ(colour.quality, 3);
  EXPECT_EQ(colour.compression_mode, VEZ_ImageCompressionFlate);
  EXPECT_EQ(colour.force_changes, 1);

  EXPECT_EQ(Assign(mono, "CompressionMode", Value::Integer(VEZ_MonoCompressionNone)), moa::kOk);
  EXPECT_EQ(Assign(mono, "DownsampleMode", Value::Integer(VEZ_DownsampleOff)), moa::kOk);
  EXPECT_EQ(Assign(mono, "ForceRecompression", Value::Integer(1)), moa::kOk);
  // The mono settings have no quality, so the name itself is refused.
  EXPECT_EQ(Assign(mono, "Quality", Value::Integer(3)), moa::kNoSuchProperty);
  EXPECT_EQ(one_bit.compression_mode, VEZ_MonoCompressionNone);
  EXPECT_EQ(one_bit.downsample_mode, VEZ_DownsampleOff);
  EXPECT_EQ(one_bit.force_recompression, 1);
  EXPECT_EQ(one_bit.force_changes, 0);
}

// The whole takes copies: two wholes given one part hold their own, later changes to the part reach neither, and
// a refused argument leaves the whole as it was.
TEST_F(RecordsTest, TheWholeCopiesItsParts) {
  const Value image = New("ImageSettings");
  const Value mono = New("MonoImageSettings");
  const Value first = New("OptimizerSettings");
  const Value second = New("OptimizerSettings");
  const auto& part = RecordOf<VEZ_OptimizerImageSettings>(image);
  const auto& one = RecordOf<VEZ_OptimizerSettings>(first);
  const auto& other = RecordOf<VEZ_OptimizerSettings>(second);

  // Quality 8 is copied into the colour part of one whole and the grayscale part of the other,
  // once by handler and once by property. The part then changes to 2, yet both copies stay at 8,
  // and the slots that were not set keep the default 5.
  EXPECT_EQ(Call(image, "SetQuality", {Value::Integer(8)}), moa::kOk);
  EXPECT_EQ(Call(first, "SetColorImageSettings", {image}), moa::kOk);
  EXPECT_EQ(Assign(second, "GrayscaleImageSettings", image), moa::kOk);
  EXPECT_EQ(Call(image, "SetQuality", {Value::Integer(2)}), moa::kOk);
  EXPECT_EQ(one.color_image.quality, 8);
  EXPECT_EQ(one.grayscale_image.quality, 5);
  EXPECT_EQ(other.grayscale_image.quality, 8);
  EXPECT_EQ(other.color_image.quality, 5);
  EXPECT_NE(&one.color_image, &part);

  EXPECT_EQ(Call(mono, "SetImageDPI", {Value::Integer(1200), Value::Integer(600)}), moa::kOk);
  EXPECT_EQ(Call(first, "SetMonoImageSettings", {mono}), moa::kOk);
  EXPECT_EQ(one.mono_image.max_dpi, 1200.0);
  EXPECT_EQ(one.mono_image.resample_dpi, 600.0);
  EXPECT_EQ(one.color_image.quality, 8) << "the parts are apart";

  // `one` is a live view, so the state before the refused calls has to be copied out to be
  // compared later.
  VEZ_OptimizerSettings before;
  std::memcpy(&before, &one, sizeof before);
  // Three kinds of refusal: settings of the wrong kind, a plain number and no argument at all.
  // Unlike the scalars, a bad part is an error and is not read as 0.
  EXPECT_EQ(Call(first, "SetColorImageSettings", {mono}), moa::kWrongArguments);
  EXPECT_EQ(Call(first, "SetMonoImageSettings", {Value::Integer(1)}), moa::kWrongArguments);
  EXPECT_EQ(Call(first, "SetTextSettings", {}), moa::kWrongArguments);
  EXPECT_EQ(std::memcmp(&before, &one, sizeof before), 0);
}

}  // namespace
}  // namespace quire::testing
