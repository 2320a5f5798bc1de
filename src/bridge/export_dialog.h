#pragma once
// The save dialog of the exports and the open dialog of the food import:
// the desktop's zenity program, run as a child process.
#include <string>
#include <vector>

namespace bridge {

struct DialogAnswer {
    std::string path;   // empty: nothing chosen
    std::string error;  // empty: none
};

// "<name>_menu.txt" stem: the trimmed name with < > : " / \ | ? * replaced by
// "_", blanks and full stops stripped from both ends; "menu" when nothing is
// left.
std::string sanitizeExportFileName(const std::string& name);

// Runs `zenity --file-selection --save ...` (found through PATH, no shell,
// empty standard input, standard error discarded) and waits for it. Exit 0
// with a path gives the path; exit 1 or an empty path gives the error
// "cancelled"; anything else gives a failure text.
DialogAnswer saveExportDialog(const std::string& proposedName);

// The same dialog with its own title and file filters ("Label | *.ext"),
// followed by an "All files" filter.
DialogAnswer saveExportDialog(const std::string& proposedName, const std::string& title,
                              const std::vector<std::string>& filters);

// `zenity --file-selection` to open a CSV or TSV file, under the same rules
// for spawning and exit statuses as the save dialog.
DialogAnswer openImportDialog();

// True when the error text, lower-cased, contains "cancel".
bool isExportCancelled(const std::string& error);

}  // namespace bridge
