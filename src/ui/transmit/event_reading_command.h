// "Pobierz zdarzenia" of the transmission window: reads the last N or all
// events, pauses so the log can be read, then shows them in the event list.
#pragma once

#include <functional>

namespace tarvek {

class TModTransmitForm;

void ReadEventsFromWindow(TModTransmitForm& form);

// The pause between the last session and the list (2000 ms); the default
// keeps repainting meanwhile. Tests replace it; an empty one restores it.
using EventListPause = std::function<void(int milliseconds)>;
void SetEventListPause(EventListPause pause);

}  // namespace tarvek
