/*
 * Keeps the one registered host in a file-level pointer, which Get reads and Set swaps.
 */
#include "engine/LabelDocumentHost.h"

#include <utility>

namespace {
LabelDocumentHost* registeredHost = nullptr;  // not owned
}  // namespace

LabelDocumentHost* LabelDocumentHost::Get() {
    return registeredHost;
}

LabelDocumentHost* LabelDocumentHost::Set(LabelDocumentHost* host) {
    // The previous host comes back, so a caller can register it again afterwards.
    return std::exchange(registeredHost, host);
}
