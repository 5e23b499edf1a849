#include "platform/ui/ui_service.h"

#include <stdexcept>

namespace ui {

namespace {
thread_local UiService* g_installed = nullptr;  // the service Ui() returns on this thread; set by ScopedUi
}  // namespace

UiService& Ui() {
    if (!g_installed) throw std::logic_error("no UI service is installed");
    return *g_installed;
}

ScopedUi::ScopedUi(UiService& service) : m_previous(g_installed) { g_installed = &service; }

ScopedUi::~ScopedUi() { g_installed = m_previous; }

}  // namespace ui
