/* The C interface between the configurator and a communication library:
   the eight exports, the records that cross the boundary, byte for byte. */
#ifndef TARVEK_COMM_PROTOCOL_CONTRACT_H
#define TARVEK_COMM_PROTOCOL_CONTRACT_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Calling convention of every export: stdcall where the platform has one
   (32-bit Windows; other Windows compilers ignore it), the C default
   elsewhere. */
#if defined(_WIN32)
#define TARVEK_PL_CALL __stdcall
#else
#define TARVEK_PL_CALL
#endif

/* A library defines TARVEK_PL_BUILDING_LIBRARY before including this header
   so that its definitions of the eight functions are exported (the libraries
   are built with hidden visibility and export nothing else). */
#if defined(TARVEK_PL_BUILDING_LIBRARY)
#if defined(_WIN32)
#define TARVEK_PL_API __declspec(dllexport)
#else
#define TARVEK_PL_API __attribute__((visibility("default")))
#endif
#else
#define TARVEK_PL_API
#endif

/* What TL_GetTarvLibraryInfo fills. Only LibraryType 2, Family 4 is taken. */
typedef struct RTarvLibraryInfo {
  uint32_t LibraryType; /* 0 */
  uint32_t Family;      /* 4 */
} RTarvLibraryInfo;     /* 8 bytes */

enum {
  TARVEK_LIBRARY_TYPE_PROTOCOL = 2,
  TARVEK_FAMILY = 4
};

/* Library kinds (RProtLibraryInfo.Kind). */
enum {
  TARVEK_KIND_LOCAL = 1,
  TARVEK_KIND_NETWORK = 2
};

/* RProtLibraryInfo.Flags bits. */
enum {
  TARVEK_LIBFLAG_TCP = 0x01,     /* the library can use TCP */
  TARVEK_LIBFLAG_UDP = 0x02,     /* the library can use UDP */
  TARVEK_LIBFLAG_CALL_IN = 0x08  /* the transmitter calls the computer (after an SMS) */
};

/* What PL_GetProtLibraryInfo fills. Name is a length-prefixed
   Windows-1250 text: Name[0] bytes follow in Name[1..]. */
typedef struct RProtLibraryInfo {
  uint16_t Protocol;      /* 0: identifier, also tested as bits against the model's mask */
  uint8_t Name[256];      /* 2: length byte, then up to 255 bytes */
  uint16_t Kind;          /* 258: 1 local, 2 network, else other */
  uint16_t Order;         /* 260: larger is listed first */
  uint8_t Reserved1[2];   /* 262 */
  uint8_t Flags;          /* 264: TARVEK_LIBFLAG_* */
  uint8_t Reserved2[3];   /* 265 */
} RProtLibraryInfo;       /* 268 bytes */

/* RConnectionParams.Flags bits; bits 8-15 hold the time-out in seconds. */
enum {
  TARVEK_CONNFLAG_TCP = 0x01,
  TARVEK_CONNFLAG_UDP = 0x02,
  TARVEK_CONNFLAG_ENCRYPT = 0x04,
  TARVEK_CONNFLAG_EDITOR = 0x10,
  TARVEK_CONNFLAG_TIMEOUT_SHIFT = 8,
  TARVEK_CONNFLAG_TIMEOUT_MASK = 0xFF00
};

/* The connection parameter record, passed to PL_OpenConnection by value.
   Address is a length-prefixed text (Address[0] characters follow). */
typedef struct RConnectionParams {
  uint8_t Address[256];   /* 0: length byte, then the transmitter's dotted IP address */
  uint32_t RemotePort;    /* 256: the transmitter's port */
  uint32_t LocalPort;     /* 260: this computer's port; the serial port number for a local link */
  uint32_t Flags;         /* 264: TARVEK_CONNFLAG_*, time-out in bits 8-15 */
  uint8_t Key[16];        /* 268: cipher key */
} RConnectionParams;      /* 284 bytes */

#if defined(__cplusplus)
#define TARVEK_PL_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#else
#define TARVEK_PL_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif

TARVEK_PL_STATIC_ASSERT(sizeof(RTarvLibraryInfo) == 8, "RTarvLibraryInfo size");
TARVEK_PL_STATIC_ASSERT(offsetof(RTarvLibraryInfo, LibraryType) == 0, "LibraryType offset");
TARVEK_PL_STATIC_ASSERT(offsetof(RTarvLibraryInfo, Family) == 4, "Family offset");

TARVEK_PL_STATIC_ASSERT(sizeof(RProtLibraryInfo) == 268, "RProtLibraryInfo size");
TARVEK_PL_STATIC_ASSERT(offsetof(RProtLibraryInfo, Protocol) == 0, "Protocol offset");
TARVEK_PL_STATIC_ASSERT(offsetof(RProtLibraryInfo, Name) == 2, "Name offset");
TARVEK_PL_STATIC_ASSERT(offsetof(RProtLibraryInfo, Kind) == 258, "Kind offset");
TARVEK_PL_STATIC_ASSERT(offsetof(RProtLibraryInfo, Order) == 260, "Order offset");
TARVEK_PL_STATIC_ASSERT(offsetof(RProtLibraryInfo, Reserved1) == 262, "Reserved1 offset");
TARVEK_PL_STATIC_ASSERT(offsetof(RProtLibraryInfo, Flags) == 264, "Flags offset");
TARVEK_PL_STATIC_ASSERT(offsetof(RProtLibraryInfo, Reserved2) == 265, "Reserved2 offset");

TARVEK_PL_STATIC_ASSERT(sizeof(RConnectionParams) == 284, "RConnectionParams size");
TARVEK_PL_STATIC_ASSERT(offsetof(RConnectionParams, Address) == 0, "Address offset");
TARVEK_PL_STATIC_ASSERT(offsetof(RConnectionParams, RemotePort) == 256, "RemotePort offset");
TARVEK_PL_STATIC_ASSERT(offsetof(RConnectionParams, LocalPort) == 260, "LocalPort offset");
TARVEK_PL_STATIC_ASSERT(offsetof(RConnectionParams, Flags) == 264, "Flags offset");
TARVEK_PL_STATIC_ASSERT(offsetof(RConnectionParams, Key) == 268, "Key offset");

/* PL_OpenConnection results besides "connecting" (any other value). */
enum {
  TARVEK_OPEN_FAILED = -1,
  TARVEK_OPEN_CALL_IN = 1
};

/* Result codes of PL_DoCommSession and PL_GetDeviceVersion. */
enum {
  TARVEK_RESULT_OK = 0,
  TARVEK_RESULT_WRITE_ERROR = 1,
  TARVEK_RESULT_READ_ERROR = 2,       /* also: no answer within the time-out */
  TARVEK_RESULT_WRONG_RESPONSE_CODE = 3,
  TARVEK_RESULT_NOT_DONE = 4,
  TARVEK_RESULT_NOT_READY = 5,
  TARVEK_RESULT_USER_ABORT = 6,
  TARVEK_RESULT_ACCESS_ERROR = 7,
  TARVEK_RESULT_BAD_ARGUMENTS = 8,
  TARVEK_RESULT_WRONG_LENGTH = 9,
  TARVEK_RESULT_VERIFY_ERROR = 10,
  TARVEK_RESULT_TOO_LONG = 11,
  TARVEK_RESULT_BAD_VALUE = 12,
  TARVEK_RESULT_BAD_STRUCTURE = 13,
  TARVEK_RESULT_WRONG_ACCESS_CODE = 14,
  TARVEK_RESULT_LINK_LOST = 15,
  TARVEK_RESULT_OUT_OF_RANGE = 16
};

/* Output texts: every char** out-argument that is not null receives either a
   zero-terminated text allocated by the library with malloc, which the
   program releases with free, or null. The library always writes it, so the
   program never frees a stale pointer. Input texts are zero-terminated and
   may be null (null = empty). All texts are Windows-1250 bytes. */

/* The eight exports, in the order the program resolves them. */
TARVEK_PL_API void TARVEK_PL_CALL TL_GetTarvLibraryInfo(RTarvLibraryInfo* info);
TARVEK_PL_API void TARVEK_PL_CALL PL_GetProtLibraryInfo(RProtLibraryInfo* info);
/* -1 failed; 1 the transmitter is to call in; any other value: connecting,
   poll PL_Connected. */
TARVEK_PL_API int32_t TARVEK_PL_CALL PL_OpenConnection(RConnectionParams params);
/* Non-zero while the connection is up. */
TARVEK_PL_API int32_t TARVEK_PL_CALL PL_Connected(void);
TARVEK_PL_API void TARVEK_PL_CALL PL_CloseConnections(void);
/* Result code; *deviceId and *version (firmware version text) on success. */
TARVEK_PL_API int32_t TARVEK_PL_CALL PL_GetDeviceVersion(uint32_t* deviceId, char** version);
/* One request and its response. reqCode and respCode are two hexadecimal
   digits of the operation table; accessCode up to four characters;
   respLen the expected response length in characters (negative: any);
   reserved is 0; requestData hexadecimal text; *response the response data
   as upper-case hexadecimal text. The result code is in the low byte. */
TARVEK_PL_API int32_t TARVEK_PL_CALL PL_DoCommSession(const char* reqCode, const char* respCode,
                                                       const char* accessCode, int32_t respLen,
                                                       int32_t reserved, const char* requestData,
                                                       char** response);
/* The text of a result code. */
TARVEK_PL_API void TARVEK_PL_CALL PL_GetResultDesc(char** text, int32_t code);

/* Optional: what happened to the callers of a call-in wait since the last
   call (taken, hung up on, and why), one line each as "address: what";
   null when nothing. A library that takes no calls may leave it out. */
TARVEK_PL_API void TARVEK_PL_CALL PL_TakeCallerNotes(char** text);

/* Pointer types for the loader (dlsym/QLibrary::resolve). */
typedef void(TARVEK_PL_CALL* TL_GetTarvLibraryInfo_t)(RTarvLibraryInfo*);
typedef void(TARVEK_PL_CALL* PL_GetProtLibraryInfo_t)(RProtLibraryInfo*);
typedef int32_t(TARVEK_PL_CALL* PL_OpenConnection_t)(RConnectionParams);
typedef int32_t(TARVEK_PL_CALL* PL_Connected_t)(void);
typedef void(TARVEK_PL_CALL* PL_CloseConnections_t)(void);
typedef int32_t(TARVEK_PL_CALL* PL_GetDeviceVersion_t)(uint32_t*, char**);
typedef int32_t(TARVEK_PL_CALL* PL_DoCommSession_t)(const char*, const char*, const char*, int32_t,
                                                     int32_t, const char*, char**);
typedef void(TARVEK_PL_CALL* PL_GetResultDesc_t)(char**, int32_t);
typedef void(TARVEK_PL_CALL* PL_TakeCallerNotes_t)(char**);

#ifdef __cplusplus
}
#endif

#endif /* TARVEK_COMM_PROTOCOL_CONTRACT_H */
