#pragma once

// GTK's complaints about the program's own windows (warnings and criticals
// of its "Gtk" log domain), recorded while a test looks, so that the test
// can fail on them and say what they were. The D-Bus and colour-management
// noise of other domains is left alone.
//
// GTK 3 logs its warnings through GLib's structured log, which bypasses the
// handlers of g_log_set_handler: only a log writer sees them. GLib takes one
// writer per process and aborts on a second, so this one is installed on
// first use and stays, passing everything on to GLib's default writer.
#include <glib.h>

#include <cstring>
#include <string>
#include <vector>

namespace testsupport {

class ToolkitWarnings {
public:
    // Criticals are recorded rather than fatal while recording, so the test
    // can say what went wrong.
    ToolkitWarnings() : fatal(g_log_set_always_fatal(GLogLevelFlags(G_LOG_FATAL_MASK))) {
        static const bool installed = [] {
            g_log_set_writer_func(&Write, nullptr, nullptr);
            return true;
        }();
        (void)installed;
        Active() = this;
    }
    ~ToolkitWarnings() {
        Active() = nullptr;
        g_log_set_always_fatal(fatal);
    }
    ToolkitWarnings(const ToolkitWarnings&) = delete;
    ToolkitWarnings& operator=(const ToolkitWarnings&) = delete;

    // Each complaint since construction, as "Gtk: <message>".
    const std::vector<std::string>& Messages() const { return messages; }

private:
    static ToolkitWarnings*& Active() {
        static ToolkitWarnings* active = nullptr;
        return active;
    }

    static std::string Field(const GLogField& field) {
        const char* value = static_cast<const char*>(field.value);
        return field.length < 0 ? std::string(value) : std::string(value, size_t(field.length));
    }

    static GLogWriterOutput Write(GLogLevelFlags level, const GLogField* fields, gsize count,
                                  gpointer data) {
        ToolkitWarnings* active = Active();
        if (active != nullptr && (level & (G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL)) != 0) {
            std::string domain;
            std::string message;
            for (gsize i = 0; i < count; ++i) {
                if (std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0) {
                    domain = Field(fields[i]);
                } else if (std::strcmp(fields[i].key, "MESSAGE") == 0) {
                    message = Field(fields[i]);
                }
            }
            if (domain == "Gtk") {
                active->messages.push_back(domain + ": " + message);
            }
        }
        return g_log_writer_default(level, fields, count, data);
    }

    GLogLevelFlags fatal;
    std::vector<std::string> messages;
};

}  // namespace testsupport
