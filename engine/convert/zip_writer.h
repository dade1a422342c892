// Zip files written into memory: each part deflated, or stored when deflating makes it no smaller, and dated.
#pragma once

#include <mupdf/fitz.h>

namespace quire::engine {

struct ZipWriter;

/// Inside `Mu`: a zip file written at the end of `out`, whose parts are dated with the local time of now.
ZipWriter* NewZipWriter(fz_context* ctx, fz_buffer* out);
/// Inside `Mu`: the part `name` holding `data`.
void WriteZipPart(fz_context* ctx, ZipWriter* zip, const char* name, const fz_buffer* data);
/// Inside `Mu`: the directory of the parts, which ends the file.
void CloseZipWriter(fz_context* ctx, ZipWriter* zip);
void DropZipWriter(fz_context* ctx, ZipWriter* zip);

}  // namespace quire::engine
