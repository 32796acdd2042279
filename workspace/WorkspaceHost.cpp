#include "workspace/WorkspaceHost.h"

#include <wx/window.h>

#include <utility>

#include "engine/CommandIds.h"

int currentMode = ID_MODE_LABELS;

namespace {
WorkspaceHost* registeredHost = nullptr;  // not owned
}  // namespace

WorkspaceHost* WorkspaceHost::Get() {
    return registeredHost;
}

WorkspaceHost* WorkspaceHost::Set(WorkspaceHost* host) {
    return std::exchange(registeredHost, host);
}

WorkspaceHost* WorkspaceHost::Of(const wxWindow* window) {
    return dynamic_cast<WorkspaceHost*>(wxGetTopLevelParent(const_cast<wxWindow*>(window)));
}
