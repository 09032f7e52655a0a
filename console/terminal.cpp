// Placeholder until the terminal backend lands.
#include "console/backend.h"
void BackendStart() {}
void BackendSetMode(TextMode) {}
Key BackendReadKey() {
    return Key{27, false};
}
void BackendPause(uint16_t) {}
void BackendTone(uint16_t) {}
uint64_t BackendTimeOfDayNs() {
    return 0;
}
