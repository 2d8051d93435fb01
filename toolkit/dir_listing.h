// Reading directories for the directory and file lists.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

// Absolute and lexically normal ("a/../b" is "b"), without a trailing
// separator except for the root "/". Relative paths start at the current
// directory.
std::string NormalisePath(const std::string& path);
std::string ParentDirectory(const std::string& path);  // of a normalised path
std::string JoinPath(const std::string& directory, const std::string& name);
// The directory's path with a trailing separator removed; the root gives "".
std::string WithoutTrailingSeparator(std::string path);

bool CanReadDirectory(const std::string& path);  // it can be opened and listed

// Sorted with case ignored, then byte by byte.
bool NameLess(std::string_view a, std::string_view b);

// '*' stands for any run of characters, '?' for one; ';' separates
// alternatives. ASCII letters match without regard to case, and a leading dot
// is an ordinary character.
bool MatchesPattern(std::string_view name, std::string_view pattern);

// Empty when the directory cannot be read. Symbolic links count as what they
// point to.
std::vector<std::string> ListSubdirectories(const std::string& directory);
std::vector<std::string> ListFiles(const std::string& directory, std::string_view pattern);

}  // namespace toolkit
