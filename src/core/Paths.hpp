#pragma once
// Where things live and how paths are shown and compared.
#include <string>
#include <string_view>

namespace stackyard {

// $HOME when it is set and absolute, else the user database's home for the real user id.
std::string homeFolder();
// ${XDG_DATA_HOME:-$HOME/.local/share}/Stackyard
std::string dataFolder();

// "/home/ann/Code/x" -> "~/Code/x"; the home itself -> "~"; other paths unchanged.
std::string abbreviatingTilde(std::string_view path);
// "~" -> the home; "~/x" -> the home followed by "/x"; "~ann/x" and others unchanged.
std::string expandingTilde(std::string_view path);

// The identity of a folder: "~" expanded, made absolute against the current folder,
// "." and ".." resolved, then symbolic links resolved as far as the path exists.
// Two paths name the same folder when their resolved paths are equal.
std::string resolvedPath(std::string_view path);

// "." and ".." removed lexically, repeated and trailing slashes dropped; no file is touched.
std::string standardizedPath(std::string_view absolutePath);

// `folder` and `name` with exactly one "/" between them.
std::string joinPath(std::string_view folder, std::string_view name);
std::string lastPathComponent(std::string_view path);
std::string parentPath(std::string_view path);

// Whether the standardized `path` is `folder` or lies below it (by the text alone).
bool isPathWithin(std::string_view path, std::string_view folder);
// Whether the standardized `path` lies below `folder` and is not `folder` itself.
bool isPathStrictlyInside(std::string_view path, std::string_view folder);

}  // namespace stackyard
