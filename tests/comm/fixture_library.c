/* A stand-in communication library for the discovery and loading tests.
   Built several times with different identities (FIXTURE_* definitions);
   FIXTURE_OMIT_<export> leaves one export out. It remembers the record it
   was opened with, so a test can see what the program handed over. */
#ifdef FIXTURE_LOAD_PROBE
#define _GNU_SOURCE
#include <dlfcn.h>
#endif
#include <stdlib.h>
#include <string.h>

#include "comm/protocol_contract.h"

#ifndef FIXTURE_TYPE
#define FIXTURE_TYPE 2
#endif
#ifndef FIXTURE_FAMILY
#define FIXTURE_FAMILY 4
#endif
#ifndef FIXTURE_KIND
#define FIXTURE_KIND 1
#endif
#ifndef FIXTURE_FLAGS
#define FIXTURE_FLAGS 0
#endif
#ifndef FIXTURE_NAME
#define FIXTURE_NAME "Fixture"
#endif

static RConnectionParams last_record;
static int connected;
static uint32_t device_id = 45;

#ifdef FIXTURE_LOAD_PROBE
/* Calls the test program's probe, if it has one, while the library is being
   loaded: the test sees what the program's state is at that moment. */
__attribute__((constructor)) static void fixture_probe_load(void) {
  void (*probe)(void) = (void (*)(void))dlsym(RTLD_DEFAULT, "tarvek_test_library_load_probe");
  if (probe != NULL) probe();
}
#endif

#ifndef FIXTURE_OMIT_TL_GetTarvLibraryInfo
TARVEK_PL_API void TARVEK_PL_CALL TL_GetTarvLibraryInfo(RTarvLibraryInfo* info) {
  info->LibraryType = FIXTURE_TYPE;
  info->Family = FIXTURE_FAMILY;
}
#endif

#ifndef FIXTURE_OMIT_PL_GetProtLibraryInfo
TARVEK_PL_API void TARVEK_PL_CALL PL_GetProtLibraryInfo(RProtLibraryInfo* info) {
  memset(info, 0, sizeof *info);
  info->Protocol = FIXTURE_PROTOCOL;
  info->Name[0] = (uint8_t)strlen(FIXTURE_NAME);
  memcpy(info->Name + 1, FIXTURE_NAME, strlen(FIXTURE_NAME));
  info->Kind = FIXTURE_KIND;
  info->Order = FIXTURE_ORDER;
  info->Flags = FIXTURE_FLAGS;
}
#endif

TARVEK_PL_API int32_t TARVEK_PL_CALL PL_OpenConnection(RConnectionParams params) {
  last_record = params;
  connected = 1;
  return 0;
}

TARVEK_PL_API int32_t TARVEK_PL_CALL PL_Connected(void) { return connected; }

TARVEK_PL_API void TARVEK_PL_CALL PL_CloseConnections(void) { connected = 0; }

TARVEK_PL_API int32_t TARVEK_PL_CALL PL_GetDeviceVersion(uint32_t* deviceId, char** version) {
  *deviceId = device_id;
  *version = malloc(7);
  memcpy(*version, "1.0210", 7);
  return 0;
}

#ifndef FIXTURE_OMIT_PL_DoCommSession
TARVEK_PL_API int32_t TARVEK_PL_CALL PL_DoCommSession(const char* reqCode, const char* respCode,
                                                       const char* accessCode, int32_t respLen,
                                                       int32_t reserved, const char* requestData,
                                                       char** response) {
  (void)reqCode; (void)respCode; (void)accessCode; (void)respLen; (void)reserved; (void)requestData;
  if (response != NULL) *response = NULL;
  return 0;
}
#endif

TARVEK_PL_API void TARVEK_PL_CALL PL_GetResultDesc(char** text, int32_t code) {
  *text = malloc(32);
  (void)code;
  strcpy(*text, code == 0 ? "OK" : "Fixture error");
}

/* Not part of the contract: the identifier the next version reads report. */
TARVEK_PL_API void Fixture_SetDeviceId(uint32_t id) { device_id = id; }

/* Not part of the contract: the record of the last PL_OpenConnection. */
TARVEK_PL_API void Fixture_LastRecord(RConnectionParams* out) { *out = last_record; }
