/*
 * Collects the sub-command objects, each defined in its own file, into one fixed array that
 * Commands hands out in order. It also gives every command the shared Refuse helper, which prints
 * the prefixed reason on the error stream and returns the refusal exit code.
 */
#include <ostream>

#include "command.h"

namespace tarvek::cli {

extern const Command kShowCommand;
extern const Command kPackCommand;
extern const Command kEncodeCommand;
extern const Command kDecodeCommand;
extern const Command kSignatureCommand;
extern const Command kDescribeCommand;
extern const Command kDiffCommand;
extern const Command kPrintCommand;
extern const Command kDevicesCommand;
extern const Command kInfoCommand;
extern const Command kClockCommand;
extern const Command kReadCommand;
extern const Command kProgramCommand;
extern const Command kEventsCommand;
extern const Command kAccessCodeCommand;

namespace {
// Adding a command takes one extern declaration above and one pointer here. The position in this
// array is the position in the listing.
const Command* const kCommands[] = {
    &kShowCommand,
    &kPackCommand,
    &kEncodeCommand,
    &kDecodeCommand,
    &kSignatureCommand,
    &kDescribeCommand,
    &kDiffCommand,
    &kPrintCommand,
    &kDevicesCommand,
    &kInfoCommand,
    &kClockCommand,
    &kReadCommand,
    &kProgramCommand,
    &kEventsCommand,
    &kAccessCodeCommand,
};
}  // namespace

std::span<const Command* const> Commands() { return kCommands; }

int Refuse(CliStreams& io, std::string_view reason) {
  io.err << "tarvek-cli: " << reason << '\n';
  return kExitRefused;
}

}  // namespace tarvek::cli
