/* The contract header compiles as C, with its layout assertions in force
   (the header's static asserts fail the build otherwise). */
#include "comm/protocol_contract.h"

int tarvek_contract_sizes_in_c(void) {
  return (int)(sizeof(RProtLibraryInfo) + sizeof(RConnectionParams) + sizeof(RTarvLibraryInfo));
}
