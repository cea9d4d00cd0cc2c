// Reading the transmitter's event log over an open connection: one session
// per request, each event described as the list shows it, then completed
// with the phone numbers of the stations it names, read from the device.
#pragma once

#include <vector>

#include "comm/transmission_session.h"
#include "events/event_row.h"

namespace tarvek {

enum class EventReadResult {
  NoDescriber,   // no event describer installed: nothing was read
  NotOffered,    // the model reads no events or no memory: nothing was read
  NotConnected,  // the event count or the connection failed (see the log)
  Read,          // `rows` holds what was read, possibly less than asked
};

// Reads min(device count, `requested`) events, newest first, into `rows`
// (emptied first). A failed or interrupted request ends the requests but
// not the reading: the events read so far still get their phone numbers.
// Progress goes to the session's host.
EventReadResult ReadEvents(TransmissionSession& session, int requested, std::vector<EventRow>& rows);

// Puts this model's event describer into the transmission profile; done
// after every successful connection.
void InstallModelEventDescriber();

}  // namespace tarvek
