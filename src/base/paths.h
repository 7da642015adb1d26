// Paths as the program takes them apart and puts them together: the parts of a file name,
// folders ending in "/", and folders and names taken against the project folder. Folders
// separate with "/" only; a name is compared exactly, as the file system does.
#pragma once

#include <string>
#include <string_view>

namespace mivo {

// The extension of the file name, lower case, with its dot (".mgtemplate"); empty without one.
std::string PathExtension(std::string_view path);
// The folder part, ending in "/"; empty for a bare name.
std::string PathFolder(std::string_view path);
// The file name after the last "/".
std::string PathFileName(std::string_view path);
// The folder part of `path` without its final "/": "." for a bare name, "/" for a file at the
// top.
std::string FolderOf(const std::string& path);

// Appends the platform's folder separator ("/") unless the path is empty or already ends in it.
std::string WithBackslash(std::string_view path);

// `path` made absolute against the current folder and cleaned of "." and "..".
std::string AbsolutePath(const std::string& path);

// The folder of a project file, absolute, ending in "/".
std::string ProjectFolderOf(const std::string& projectPath);

// `dir` relative to `projectFolder` (both absolute): "src/", "../other/", "" for the project
// folder itself or an empty dir; a dir with no common folder stays absolute. Always ends in
// "/" unless empty. Paths compare exactly (the file system's rule here).
std::string RelativeDirText(const std::string& dir, const std::string& projectFolder);

// The reverse: relative text against `projectFolder` to an absolute folder ending in "/".
// "\" and "/" both separate folders; empty text gives the project folder; a Windows drive
// path ("C:\...") is kept as given.
std::string ExpandDirText(const std::string& text, const std::string& projectFolder);

// A folder of the project (its source or destination directory): one typed as a relative
// path lies in the project folder `projectFolder` (ending in "/"). Ends in "/" unless empty.
std::string FolderInProject(const std::string& folder, const std::string& projectFolder);

// The file `name` of the project (a template, a program, a data file): against the project
// folder unless it is absolute, cleaned of "." and "..".
std::string InProjectFolder(const std::string& projectFolder, const std::string& name);

} // namespace mivo
