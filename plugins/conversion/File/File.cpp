// Files, folders and volumes of the machine: whether they exist, whole text files read and written, listings,
// copies, renames, new and removed folders, the current folder, and a path's parts. It wraps nothing that holds
// state and calls nothing of the PDF library; machine.h says what it asks of the system.
#include <memory>
#include <new>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "frame/call.h"
#include "frame/ids.h"
#include "frame/string_converter.h"
#include "plugins/conversion/File/machine.h"

namespace quire::plugins {
namespace {

using namespace frame;
using machine::Text;

/// A listing makes room for this many paths before it begins; more are kept all the same.
constexpr std::size_t kExpectedPaths = 4096;

/// Argument `n` as a path. A path that holds a NUL would name another file to the system, so it names none.
Text PathArgument(const Call& call, int n) {
  Text path = call.Wide(n);
  return path.find(u'\0') == Text::npos ? path : Text();
}

/// Gives a host value that this call has made as its result; the call then owns it, however it ends.
void Answer(const Call& call, moa::Value value) {
  call.utils().ValueRelease(&call.result());
  call.result() = value;
}

moa::Value HostText(const Call& call, const Text& text) {
  moa::Value value{};
  call.utils().StringToValue(FromWide(call.director_code(), text).c_str(), &value);
  return value;
}

void AnswerList(const Call& call, const std::vector<Text>& texts) {
  const MoaUtils& utils = call.utils();
  moa::Value list{};
  utils.ListNew(&list);
  Answer(call, list);
  for (const Text& text : texts) {
    moa::Value item = HostText(call, text);
    utils.ListAppend(list, item);
    utils.ValueRelease(&item);
  }
}

// Whole text files.

struct Closer {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

/// A whole file as units of `Unit`, up to the first zero unit; empty when it cannot be opened, measured or read.
template <typename Unit>
std::basic_string<Unit> ReadWhole(const Text& path, const char* mode) {
  const std::unique_ptr<std::FILE, Closer> stream(machine::Open(path, mode));
  if (!stream) return {};
  std::FILE* const file = stream.get();
  // A stream that cannot tell its size (a pipe, a device) reads as nothing, rather than as a size that it made up.
  if (std::fseek(file, 0, SEEK_END) != 0) return {};
  const long size = std::ftell(file);
  if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) return {};
  const auto bytes = static_cast<std::size_t>(size);
  // The zero units after the text end it in either encoding. In text mode fewer bytes may arrive, where line ends
  // are translated; the rest stay zero.
  std::basic_string<Unit> text;
  try {
    text.resize(bytes / sizeof(Unit) + 2);
  } catch (const std::bad_alloc&) {
    return {};
  } catch (const std::length_error&) {
    return {};
  }
  std::fread(text.data(), 1, bytes, file);
  if (std::ferror(file)) return {};
  text.resize(std::char_traits<Unit>::length(text.c_str()));
  return text;
}

/// Replaces a file with `text`, and answers whether all of it arrived.
template <typename Unit>
bool WriteWhole(const Text& path, const char* mode, std::basic_string_view<Unit> text) {
  std::FILE* const file = machine::Open(path, mode);
  if (!file) return false;
  const bool written = std::fwrite(text.data(), sizeof(Unit), text.size(), file) == text.size();
  // A full disk may show only as the file closes, when the last of its buffer goes out.
  return std::fclose(file) == 0 && written;
}

// The handlers.

void FileExist(Call& call) { call.AnswerBool(machine::Exists(PathArgument(call, 1))); }

/// Whether the first entry that the path finds is a folder.
void FolderExist(Call& call) {
  const std::vector<machine::Entry> found = machine::Find(PathArgument(call, 1), 1);
  call.AnswerBool(!found.empty() && found.front().folder);
}

void FileWriteCText(Call& call) { call.AnswerBool(WriteWhole<char>(PathArgument(call, 1), "w", call.Narrow(2))); }

/// UTF-16LE code units as they are, without a byte-order mark.
void FileWriteWText(Call& call) { call.AnswerBool(WriteWhole<char16_t>(PathArgument(call, 1), "wb", call.Wide(2))); }

void ReadFileCText(Call& call) { call.AnswerNarrow(ReadWhole<char>(PathArgument(call, 1), "r")); }

void ReadFileWText(Call& call) { call.AnswerWide(ReadWhole<char16_t>(PathArgument(call, 1), "rb")); }

/// The full paths of the files, or of the folders, that a pattern matches, in the order found; a folder's path
/// ends with the separator.
template <bool folders>
void Find(Call& call) {
  const Text pattern = PathArgument(call, 1);
  const machine::Parts parts = machine::Split(pattern);
  const Text where = parts.drive + parts.dir;
  std::vector<Text> paths;
  paths.reserve(kExpectedPaths);
  for (const machine::Entry& entry : machine::Find(pattern)) {
    if (entry.name == u"." || entry.name == u".." || entry.folder != folders) continue;
    paths.push_back(where + entry.name);
    if (folders) paths.back() += machine::kSeparator;
  }
  AnswerList(call, paths);
}

void FindVolume(Call& call) { AnswerList(call, machine::Volumes()); }

void FileDelete(Call& call) { call.AnswerBool(machine::RemoveFile(PathArgument(call, 1))); }

void FileCopy(Call& call) { call.AnswerBool(machine::Copy(PathArgument(call, 1), PathArgument(call, 2))); }

void FolderMake(Call& call) { call.AnswerBool(machine::MakeFolder(PathArgument(call, 1))); }

void FolderDelete(Call& call) { call.AnswerBool(machine::RemoveFolder(PathArgument(call, 1))); }

void FolderChange(Call& call) { call.AnswerBool(machine::ChangeFolder(PathArgument(call, 1))); }

void Rename(Call& call) { call.AnswerBool(machine::Rename(PathArgument(call, 1), PathArgument(call, 2))); }

/// A property list of the four parts, under #drive, #dir, #fname and #ext.
void SplitPath(Call& call) {
  const machine::Parts parts = machine::Split(PathArgument(call, 1));
  const MoaUtils& utils = call.utils();
  moa::Value list{};
  utils.PropListNew(&list);
  Answer(call, list);
  const std::pair<const char*, const Text*> named[] = {
      {"drive", &parts.drive}, {"dir", &parts.dir}, {"fname", &parts.fname}, {"ext", &parts.ext}};
  for (const auto& [name, part] : named) {
    moa::Value key{};
    utils.SymbolToValue(utils.Symbol(name), &key);
    moa::Value item = HostText(call, *part);
    utils.PropListAdd(list, key, item);
    utils.ValueRelease(&key);
    utils.ValueRelease(&item);
  }
}

/// Slots 11 and 13 of the value interface call this object's own handlers "delete" (the object as argument 0) and
/// "append" (the item as argument 1), which it does not have: both answer that there is no such handler.
template <const char* handler, std::int32_t count>
moa::Result ToHandler(moa::IMoaMmXValue& self, ScriptObject& object, const moa::Value* value) {
  moa::Value arguments[count] = {};
  if (value) arguments[count - 1] = *value;
  moa::CallRecord call = {.selector = object.utils->Symbol(handler), .argument_count = count, .arguments = arguments};
  const moa::Result result = self.CallHandler(&call);
  object.utils->ValueRelease(&call.result);
  return result;
}

constexpr char kDelete[] = "delete";
constexpr char kAppend[] = "append";

/// The File helper object: a byte that the object points to, which holds nothing.
struct Helper {
  char unused = 0;
};

constexpr Contract kHelper = {
    .construct = [](ScriptObject& object) { object.wrapped = new (std::nothrow) Helper; },
    .destroy = [](ScriptObject& object) { delete static_cast<Helper*>(std::exchange(object.wrapped, nullptr)); },
    .set_data = [](ScriptObject&, void*) { return moa::kOk; },  // It takes nothing and refuses nothing.
};

constexpr const char* kCommonPart[] = {"-Interface:STRING", "+Directorcode:STRING", "-Pointer:LONG_PTR",
                                       "-PPointer:LONG_PTR"};

constexpr const char* kInterface[] = {
    "File",
    "FileExist(path:STRING):BOOL",
    "FolderExist(path:STRING):BOOL",
    "FileFind(filename:STRING):LIST",
    "FolderFind(filename:STRING):LIST",
    "FileWriteCText(filename:STRING,mData:STRING):BOOL",
    "FileWriteWText(filename:STRING,mData:STRING):BOOL",
    "ReadFileCText((filename:STRING):STRING",
    "ReadFileWText((filename:STRING):STRING",
    "FindVolume():LIST",
    "GetVolumePathNamesForVolumeName(volume_guid:STRING):STRING",
    "FileDelete(filename:STRING):BOOL",
    "FolderMake(filename:STRING):BOOL",
    "FolderDelete(filename:STRING):BOOL",
    "FolderChange(filename:STRING):BOOL",
    "FileCopy(src:STRING, target:STRING):BOOL",
    "_splitpath(filename:STRING):LIST",
    "-IID:GUID",
    "-Volume:LIST",
};

constexpr Property kProperties[] = {
    {"pointer", Pointer},
    {"ppointer", Ppointer},
    {"Volume", ViaHandler("FindVolume")},
};

constexpr Handler kHandlers[] = {
    {"FileExist", FileExist},
    {"FolderExist", FolderExist},
    {"FileWriteCText", FileWriteCText},
    {"FileWriteWText", FileWriteWText},
    {"ReadFileCText", ReadFileCText},
    {"ReadFileWText", ReadFileWText},
    {"FileFind", Find<false>},
    {"FolderFind", Find<true>},
    {"FindVolume", FindVolume},
    {"FileDelete", FileDelete},
    {"FileCopy", FileCopy},
    {"FolderMake", FolderMake},
    {"FolderDelete", FolderDelete},
    {"FolderChange", FolderChange},
    {"_splitpath", SplitPath},
    {"Rename", Rename},
};

}  // namespace
}  // namespace quire::plugins

namespace quire::frame {

using namespace plugins;

const Class kThisClass = {
    .name = "File",
    .id = ids::kFile,
    .registration_id = "4E9753CE-15F7-4EF5-A249-812CCD857273",
    .contract = kHelper,
    .interface = kInterface,
    .common_lines = kCommonPart,
    .common_properties = CommonProperties::kWithoutPointers,
    .properties = kProperties,
    .handlers = kHandlers,
    .director_code_by_handler = true,
    .delete_slot = ToHandler<kDelete, 1>,
    .append_slot = ToHandler<kAppend, 2>,
};

}  // namespace quire::frame
