/*
 * Derives a folder's display title from its name through undatedTitle.
 */
#include "core/ProjectFolder.hpp"

#include "core/FolderNaming.hpp"

namespace stackyard {

std::string ProjectFolder::visibleName() const { return undatedTitle(folderName); }

}  // namespace stackyard
