// What the program is asked to start with at its first show: a new
// configuration, a file, or a link to the transmitter.
#pragma once

namespace tarvek {

enum class StartAction { New, Open, ReadDevice, RemoteConnect };

}  // namespace tarvek
