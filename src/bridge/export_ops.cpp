// Menu export: the text table written where the user chooses in a save dialog.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <future>

#include "bridge/bridge.h"
#include "bridge/export_dialog.h"
#include "i18n/i18n.h"
#include "menuexport/menuexport.h"
#include "util/files.h"
#include "util/unicode.h"

namespace bridge {

namespace {

// Creates the file (0644) or replaces its content with exactly text.
util::Status writeExport(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return util::PathStatus("open", path, errno);
    size_t off = 0;
    while (off < text.size()) {
        const ssize_t n = ::write(fd, text.data() + off, text.size() - off);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            return util::PathStatus("write", path, err);
        }
        off += static_cast<size_t>(n);
    }
    if (::close(fd) != 0) return util::PathStatus("close", path, errno);
    return {};
}

}  // namespace

util::Json Bridge::ExportMenu(const std::string& name) {
    return runExport([&](ExportJob& job) -> util::Json {
        const model::Menu* menu = findMenu(name);
        if (menu == nullptr) return i18n::APIError("menu_not_found", util::Json{{"name", name}});
        job.text = menuexport::ExportMenuToText(*menu);
        job.proposed = sanitizeExportFileName(menu->Name) + "_menu.txt";
        return nullptr;
    });
}

util::Json Bridge::runExport(const std::function<util::Json(ExportJob&)>& prepare) {
    ExportJob job;
    std::shared_ptr<Dispatcher> window;
    {
        std::lock_guard lock(mu_);
        if (util::Status err = refresh(); !err.ok()) return genericError(err);
        if (util::Json refused = prepare(job); !refused.is_null()) return refused;
        {
            std::lock_guard wlock(windowMu_);
            window = window_;
        }
        if (!window) return i18n::APIError("no_window_available");
    }

    // The dialog runs on the window's thread; this call waits for its single
    // answer without holding the bridge's lock. If the window goes away
    // before the dialog could run, the task is destroyed and the promise
    // reports it.
    auto slot = std::make_shared<std::promise<DialogAnswer>>();
    std::future<DialogAnswer> answer = slot->get_future();
    window->Dispatch([slot = std::move(slot), job]() mutable {
        slot->set_value(job.filters.empty() ? saveExportDialog(job.proposed)
                                            : saveExportDialog(job.proposed, job.title, job.filters));
    });
    window.reset();
    DialogAnswer result;
    try {
        result = answer.get();
    } catch (const std::future_error&) {
        return genericError("the window closed before the save dialog could open");
    }

    if (!util::TrimSpace(result.path).empty()) {
        if (util::Status err = writeExport(result.path, job.text); !err.ok()) return genericError(err);
        return "OK:" + result.path;
    }
    if (result.error.empty() || isExportCancelled(result.error)) return "CANCELLED";
    return genericError(result.error);
}

}  // namespace bridge
