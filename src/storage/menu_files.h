#pragma once
// The menus folder: one XML file per menu, named after the menu's name and
// its fingerprint. A menu is found by that file name, by its older
// name-only file name, or by the name stored inside each file. Every
// function that reads or writes menu files takes the catalog the food
// copies' nation codes are normalised against; parsed files are kept
// between calls for one catalog at a time.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/menu.h"
#include "storage/food_files.h"
#include "storage/menu_format.h"
#include "util/result.h"

namespace storage {

using MenuList = std::vector<std::shared_ptr<model::Menu>>;

// Every menu of the folder resolved against the catalog, sorted by
// lower-cased name. Files that fail are skipped silently; a missing folder
// gives no menus. Menus of the same name are all kept.
util::Result<MenuList> LoadMenusFromDir(const std::string& folder, const FoodCatalog& catalog,
                                        const nations::Catalog& nations);

// Menus as loads share them: never changed once loaded (pruned already).
using SharedMenuList = std::vector<std::shared_ptr<const model::Menu>>;

// LoadMenusFromDir against the shared foods as the catalog (later foods of
// the same id winning), itself shared: while neither the menu files nor the
// foods change, every load answers the same list.
util::Result<std::shared_ptr<const SharedMenuList>> LoadMenusShared(const std::string& folder, const SharedFoods& foods,
                                                                    const nations::Catalog& nations);

// Prunes the menu's food copies, writes it (whole) to
// EntityFileBaseName(Name) in the folder, then removes its legacy file
// (unless that is the file just written). A failed write keeps the legacy
// file.
util::Status SaveMenuToDir(const std::string& folder, model::Menu& menu, const nations::Catalog& nations);

// The file SaveMenuToDir writes for a menu name.
std::string MenuFilePath(const std::string& folder, std::string_view name);

// Deletes the menu: removes its own file name, its legacy file name, and
// every file whose stored display name equals the trimmed name without
// regard to case, in that order. `spare` (a path, may be empty) is never
// removed. Stops at the first entry still there after its removal (a folder
// of that name counts) and answers it; a file already gone is no error. A
// blank name does nothing.
util::Status DeleteMenuInDir(const std::string& folder, std::string_view name, const std::string& spare,
                            const nations::Catalog& nations);

// The same removals as clean-up after a save under another name: every one
// is tried, errors are ignored.
void RemoveMenuFilesInDir(const std::string& folder, std::string_view name, const std::string& spare,
                          const nations::Catalog& nations);

// The proposed name if no saved menu has it (trimmed, ignoring case),
// otherwise the first free "<name>_<n>" for n = 1, 2, ...
util::Result<std::string> UniqueMenuNameInDir(const std::string& folder, const std::string& name,
                                              const nations::Catalog& nations);

// Saves a menu that was called `previous` under its new name: the name is
// first made free by the rule of UniqueMenuNameInDir among the menus that
// load, the menu's own previous name not counting (renaming onto another
// menu's name would overwrite its file), and menu.Name becomes it. After
// the write, the files of `previous` are removed as after any save
// (RemoveMenuFilesInDir), sparing the file just written. A failed write
// leaves every file in place.
util::Status RenameMenuInDir(const std::string& folder, model::Menu& menu, std::string_view previous,
                            const nations::Catalog& nations);

// Reads one menu file (no cache).
util::Result<model::Menu> parseMenuFile(const std::string& path, const FoodCatalog& catalog,
                                        const nations::Catalog& nations);

// The display name of a menu file: its trimmed Name, else its file name
// without extension. Fails with "empty" for an empty file, or the parse
// error.
util::Result<std::string> peekMenuDisplayName(const std::string& path, const nations::Catalog& nations);

// The trimmed, lower-cased display names of the folder's menu files (files
// that fail or have a blank name left out). A missing folder gives none.
util::Result<std::set<std::string>> listMenuDisplayNames(const std::string& folder, const nations::Catalog& nations);

// Forgets the parsed menu files kept between loads.
void ForgetCachedMenuFiles();

}  // namespace storage
