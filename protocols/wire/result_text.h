// The descriptions of result codes (PL_GetResultDesc), Windows-1250 bytes.
// Pure function over a fixed table.
#pragma once

#include <string>

namespace tarvek::wire {

std::string result_text(int code);

}  // namespace tarvek::wire
