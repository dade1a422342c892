/* The library's C interface: what every topic shares.
 *
 * Every function answers a status, 0 for success; what it makes comes back through its last arguments. A failure
 * leaves those untouched, and its reason can be read until the next call. The library is called from one thread at
 * a time: what it holds, the last reason included, is the process's.
 *
 * Handles are 32-bit numbers, never addresses, with a C type of their own for each kind. Handle 0 is the null
 * handle of every kind. A null, stale or wrong-kind handle is a failure, never a crash, and destroying one twice is
 * harmless. Handles that nothing destroys (objects, pages, annotations) go with the document that owns them; the
 * same thing asked for twice has the same handle. */
#ifndef VEZ_CORE_H
#define VEZ_CORE_H

#include <stdint.h>

#ifdef __cplusplus
#define VEZ_BEGIN_DECLS extern "C" {
#define VEZ_END_DECLS }
#else
#define VEZ_BEGIN_DECLS
#define VEZ_END_DECLS
#endif

#if defined(_WIN32) && defined(VEZ_BUILDING_ENGINE)
#define VEZ_API __declspec(dllexport)
#elif defined(_WIN32)
#define VEZ_API __declspec(dllimport)
#else
#define VEZ_API __attribute__((visibility("default")))
#endif

VEZ_BEGIN_DECLS

typedef int32_t VEZ_Status;
typedef uint8_t VEZ_Bool;

#define VEZ_DECLARE_HANDLE(Name) \
  typedef struct Name {          \
    uint32_t id;                 \
  } Name

VEZ_DECLARE_HANDLE(VEZ_UString);
VEZ_DECLARE_HANDLE(VEZ_Iterator);
VEZ_DECLARE_HANDLE(VEZ_PDFDoc);
VEZ_DECLARE_HANDLE(VEZ_SDFDoc);
VEZ_DECLARE_HANDLE(VEZ_Obj);
VEZ_DECLARE_HANDLE(VEZ_Page);
VEZ_DECLARE_HANDLE(VEZ_Annot);
VEZ_DECLARE_HANDLE(VEZ_BorderStyle);
VEZ_DECLARE_HANDLE(VEZ_Destination); /* a destination of the document's navigation */

/* Why the last failing call failed. Never null; valid until the next call. */
VEZ_API const char* VEZ_LastFailure(void);

/* Hears the reason of every failure as it happens; null stops. One listener at a time. */
typedef void VEZ_FailureListener(void* context, const char* reason);
VEZ_API void VEZ_SetFailureListener(VEZ_FailureListener* listener, void* context);

/* A failure of the caller's own, reported as the library reports its own: answers a nonzero status. */
VEZ_API VEZ_Status VEZ_CreateException(const char* condition, const char* message, const char* function);

/* Unicode strings, held as UTF-16. */
VEZ_API VEZ_Status VEZ_UStringCreate(VEZ_UString* out);
VEZ_API VEZ_Status VEZ_UStringCreateFromSubstring(const uint16_t* text, int32_t length, VEZ_UString* out);
VEZ_API VEZ_Status VEZ_UStringCopy(VEZ_UString from, VEZ_UString* out);
/* Gives `to` the text of `from`. */
VEZ_API VEZ_Status VEZ_UStringAssignUString(VEZ_UString to, VEZ_UString from);
/* Terminated; valid until the string changes or goes. The empty string answers a text of length 0. */
VEZ_API VEZ_Status VEZ_UStringGetBuffer(VEZ_UString text, const uint16_t** out);
VEZ_API VEZ_Status VEZ_UStringGetLength(VEZ_UString text, int32_t* out);
VEZ_API VEZ_Status VEZ_UStringDestroy(VEZ_UString text);

/* Iterators. `Current` answers the address of the current item, valid until the iterator moves or goes. */
VEZ_API VEZ_Status VEZ_IteratorAssign(VEZ_Iterator from, VEZ_Iterator* to); /* destroys what `to` held */
VEZ_API VEZ_Status VEZ_IteratorHasNext(VEZ_Iterator it, VEZ_Bool* out);
VEZ_API VEZ_Status VEZ_IteratorNext(VEZ_Iterator it);
VEZ_API VEZ_Status VEZ_IteratorCurrent(VEZ_Iterator it, const void** out);
VEZ_API VEZ_Status VEZ_IteratorDestroy(VEZ_Iterator it);

VEZ_END_DECLS

#endif
