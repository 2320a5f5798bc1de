#pragma once
// The portions folder: one sidecar file per food that has named portions,
// so the food file itself keeps its exact form. The file is named after the
// food id ("portions_<id>.xml") and names the id inside; the id inside is
// what counts.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/portion.h"
#include "util/result.h"

namespace storage {

// The content of a portions file.
std::string PortionsFileContent(std::string_view foodId, const std::vector<model::Portion>& portions);

// The food's portions in stored order; none when it has no file, or its file
// is unreadable or holds another id (a malformed file is skipped like any
// data file). Portions with a blank label are dropped.
std::vector<model::Portion> LoadPortionsFromDir(const std::string& folder, std::string_view foodId);

// Writes the food's portions whole and atomically; an empty list removes
// the file. Fails with "food id required" for a blank id.
util::Status SavePortionsToDir(const std::string& folder, std::string_view foodId,
                               const std::vector<model::Portion>& portions);

// Every food of the folder with stored portions, by id: what
// LoadPortionsFromDir gives each id (a file counts only under the name of
// the id it holds), foods without portions left out. One listing of the
// folder; files unchanged since the last load are not parsed again. A
// missing folder gives none.
using StoredPortions = std::map<std::string, std::vector<model::Portion>, std::less<>>;
util::Result<StoredPortions> LoadAllPortionsFromDir(const std::string& folder);

}  // namespace storage
