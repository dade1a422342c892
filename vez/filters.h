/* Filters: byte streams that chain. A filter is a file, a memory buffer, an encoder or decoder stage, or the
 * decoded data of a document's stream; each stage reads from or writes to the filter attached to it, which it then
 * owns and destroys with itself. Readers and writers are cursors over a filter that own nothing: one whose filter
 * has gone fails, as every stale handle does.
 *
 * Whether a filter reads or writes follows from how it was made: a file by its mode, a memory filter by its flag,
 * an encoder or decoder by the filter that it is made over. Everything streams through bounded buffers. An
 * encoder's output is complete once `VEZ_FilterFlushAll` has finished it; a file is flushed when it goes. */
#ifndef VEZ_FILTERS_H
#define VEZ_FILTERS_H

#include "vez/core.h"

VEZ_BEGIN_DECLS

VEZ_DECLARE_HANDLE(VEZ_Filter);
VEZ_DECLARE_HANDLE(VEZ_FilterReader);
VEZ_DECLARE_HANDLE(VEZ_FilterWriter);

/* Seek origins, and the modes of a file. */
enum { VEZ_e_begin = 0, VEZ_e_cur = 1, VEZ_e_end = 2 };
enum { VEZ_e_read_mode = 0, VEZ_e_write_mode = 1, VEZ_e_append_mode = 2 };

/* Destroys a filter and what is attached to it; a filter still attached to another is first let go by it. */
VEZ_API VEZ_Status VEZ_FilterDestroy(VEZ_Filter filter);
/* Hands `attached` to `filter`, which owns it from then on. Fails for a filter that already has one, for one that
 * is attached elsewhere, and for an attachment that would make a circle. */
VEZ_API VEZ_Status VEZ_FilterAttachFilter(VEZ_Filter filter, VEZ_Filter attached);
/* The attached filter, which `filter` keeps; fails when there is none. */
VEZ_API VEZ_Status VEZ_FilterGetAttachedFilter(VEZ_Filter filter, VEZ_Filter* out);
/* Lets go of the attached filter: the caller owns it then. Fails when there is none. */
VEZ_API VEZ_Status VEZ_FilterReleaseAttachedFilter(VEZ_Filter filter, VEZ_Filter* out);
/* The last filter of the chain: the one that nothing is attached to (the filter itself when it has none). */
VEZ_API VEZ_Status VEZ_FilterGetSourceFilter(VEZ_Filter filter, VEZ_Filter* out);
/* Names of the filter, in a PDF's terms where it has one ("FlateDecode"); valid while the filter lives. */
VEZ_API VEZ_Status VEZ_FilterGetName(VEZ_Filter filter, const char** out);
VEZ_API VEZ_Status VEZ_FilterGetDecodeName(VEZ_Filter filter, const char** out);
/* The bytes that the filter holds or that its stream has: a file's size, a buffer's. Fails for a codec. */
VEZ_API VEZ_Status VEZ_FilterSize(VEZ_Filter filter, int64_t* out);
/* The bytes that have passed through the filter; `SetCount` sets it and answers what it was. */
VEZ_API VEZ_Status VEZ_FilterCount(VEZ_Filter filter, int64_t* out);
VEZ_API VEZ_Status VEZ_FilterSetCount(VEZ_Filter filter, int64_t count, int64_t* out);
VEZ_API VEZ_Status VEZ_FilterCanSeek(VEZ_Filter filter, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_FilterIsInputFilter(VEZ_Filter filter, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_FilterTell(VEZ_Filter filter, int64_t* out);
VEZ_API VEZ_Status VEZ_FilterSeek(VEZ_Filter filter, int64_t offset, int32_t origin);
/* The path of a file, the empty string for other filters. */
VEZ_API VEZ_Status VEZ_FilterGetFilePath(VEZ_Filter filter, VEZ_UString* out);
/* A new input filter that reads the same data from its start, independently of this one. */
VEZ_API VEZ_Status VEZ_FilterCreateInputIterator(VEZ_Filter filter, VEZ_Filter* out);
/* `Flush` passes on what the filter holds back; `FlushAll` also ends an encoder's stream and flushes the chain. */
VEZ_API VEZ_Status VEZ_FilterFlush(VEZ_Filter filter);
VEZ_API VEZ_Status VEZ_FilterFlushAll(VEZ_Filter filter);
/* Ends an input filter's stream `bytes` from its start; sets the length of a memory filter's data. */
VEZ_API VEZ_Status VEZ_FilterSetStreamLength(VEZ_Filter filter, int64_t bytes);

/* Files. `buffer_size` is the size of the stream's buffer. A filter over a stream that the caller opened leaves it
 * open; the caller tells the library with `VEZ_FilterStdFileForgetStream` before closing it, and the filters over it
 * fail from then on. */
VEZ_API VEZ_Status VEZ_FilterCreateStdFileFromUString(VEZ_UString path, int32_t mode, int32_t buffer_size,
                                                      VEZ_Filter* out);
VEZ_API VEZ_Status VEZ_FilterCreateStdFileFromFile(void* stream, int32_t mode, int32_t buffer_size, VEZ_Filter* out);
VEZ_API VEZ_Status VEZ_FilterStdFileForgetStream(void* stream);
VEZ_API VEZ_Status VEZ_FilterStdFileFileSize(VEZ_Filter filter, int64_t* out);
/* Whether two paths name the same file: the same file where both exist, else the same path once normalised. */
VEZ_API VEZ_Status VEZ_PathCompare(VEZ_UString first, VEZ_UString second, VEZ_Bool* out);

/* Memory. An output filter grows as it is written; `SetAsInputFilter` makes it read back what it holds from the
 * start. The buffer's address is valid until the filter is written to or goes. */
VEZ_API VEZ_Status VEZ_FilterCreateMemoryFilter(int32_t buffer_size, VEZ_Bool is_input, VEZ_Filter* out);
VEZ_API VEZ_Status VEZ_FilterMemoryFilterSetAsInputFilter(VEZ_Filter filter);
VEZ_API VEZ_Status VEZ_FilterMemoryFilterGetBuffer(VEZ_Filter filter, uint8_t** out);

/* Encoders over `input`, which they take over when they are made (and leave alone when that fails). Over an input
 * filter they read and answer the result; over an output filter they write the result into it. A compression
 * level of -1 is zlib's default; a line width of 0 writes one line. */
VEZ_API VEZ_Status VEZ_FilterCreateFlateEncode(VEZ_Filter input, int32_t level, int32_t buffer_size, VEZ_Filter* out);
VEZ_API VEZ_Status VEZ_FilterCreateASCII85Encode(VEZ_Filter input, int32_t line_width, int32_t buffer_size,
                                                 VEZ_Filter* out);

/* The decoded data of a stream object, as an input filter that reads it in chunks. */
VEZ_API VEZ_Status VEZ_ObjGetDecodedStream(VEZ_Obj stream, VEZ_Filter* out);

/* Readers. A reader over no filter fails every read. `Get` and `Peek` answer -1 at the end. */
VEZ_API VEZ_Status VEZ_FilterReaderCreate(VEZ_Filter filter, VEZ_FilterReader* out);
VEZ_API VEZ_Status VEZ_FilterReaderDestroy(VEZ_FilterReader reader);
VEZ_API VEZ_Status VEZ_FilterReaderAttachFilter(VEZ_FilterReader reader, VEZ_Filter filter);
VEZ_API VEZ_Status VEZ_FilterReaderGetAttachedFilter(VEZ_FilterReader reader, VEZ_Filter* out);
VEZ_API VEZ_Status VEZ_FilterReaderGet(VEZ_FilterReader reader, int32_t* out);
VEZ_API VEZ_Status VEZ_FilterReaderPeek(VEZ_FilterReader reader, int32_t* out);
/* Reads up to `size` bytes; answers how many it read, 0 at the end. */
VEZ_API VEZ_Status VEZ_FilterReaderRead(VEZ_FilterReader reader, uint8_t* buffer, int64_t size, int64_t* out);
/* The bytes read through this reader. */
VEZ_API VEZ_Status VEZ_FilterReaderCount(VEZ_FilterReader reader, int64_t* out);
VEZ_API VEZ_Status VEZ_FilterReaderTell(VEZ_FilterReader reader, int64_t* out);
VEZ_API VEZ_Status VEZ_FilterReaderSeek(VEZ_FilterReader reader, int64_t offset, int32_t origin);
VEZ_API VEZ_Status VEZ_FilterReaderFlush(VEZ_FilterReader reader);
VEZ_API VEZ_Status VEZ_FilterReaderFlushAll(VEZ_FilterReader reader);

/* Writers. A writer over no filter fails every write. Integers are written as decimal text. */
VEZ_API VEZ_Status VEZ_FilterWriterCreate(VEZ_Filter filter, VEZ_FilterWriter* out);
VEZ_API VEZ_Status VEZ_FilterWriterDestroy(VEZ_FilterWriter writer);
VEZ_API VEZ_Status VEZ_FilterWriterAttachFilter(VEZ_FilterWriter writer, VEZ_Filter filter);
VEZ_API VEZ_Status VEZ_FilterWriterGetAttachedFilter(VEZ_FilterWriter writer, VEZ_Filter* out);
/* A byte, 0 to 255. */
VEZ_API VEZ_Status VEZ_FilterWriterWriteUChar(VEZ_FilterWriter writer, int32_t byte);
VEZ_API VEZ_Status VEZ_FilterWriterWriteInt32(VEZ_FilterWriter writer, int32_t value);
VEZ_API VEZ_Status VEZ_FilterWriterWriteInt64(VEZ_FilterWriter writer, int64_t value);
VEZ_API VEZ_Status VEZ_FilterWriterWriteString(VEZ_FilterWriter writer, const char* text);
/* The text, then the byte `eol` unless it is 0. */
VEZ_API VEZ_Status VEZ_FilterWriterWriteLine(VEZ_FilterWriter writer, const char* text, int32_t eol);
/* Everything that `reader` has left. */
VEZ_API VEZ_Status VEZ_FilterWriterWriteFilter(VEZ_FilterWriter writer, VEZ_FilterReader reader);
/* Writes `size` bytes from `buffer`; answers how many. A negative size, or no buffer for a positive one, fails. */
VEZ_API VEZ_Status VEZ_FilterWriterWriteBuffer(VEZ_FilterWriter writer, const uint8_t* buffer, int64_t size,
                                               int64_t* out);
VEZ_API VEZ_Status VEZ_FilterWriterFlush(VEZ_FilterWriter writer);
VEZ_API VEZ_Status VEZ_FilterWriterFlushAll(VEZ_FilterWriter writer);
/* The bytes written through this writer. */
VEZ_API VEZ_Status VEZ_FilterWriterCount(VEZ_FilterWriter writer, int64_t* out);
VEZ_API VEZ_Status VEZ_FilterWriterTell(VEZ_FilterWriter writer, int64_t* out);
VEZ_API VEZ_Status VEZ_FilterWriterSeek(VEZ_FilterWriter writer, int64_t offset, int32_t origin);

VEZ_END_DECLS

#endif
