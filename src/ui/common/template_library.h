// The template library: project templates (".mgDOT") and text templates (".txtDOT") in the
// templates folder, and the steps of the four template commands of the main window and the
// editor. Each command is one function, so a window's slot calls it in one line.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "base/text_helpers.h"

class QWidget;

namespace mivo {

class TProjectState;

inline constexpr char ProjectTemplateExtension[] = ".mgDOT";
inline constexpr char TextTemplateExtension[] = ".txtDOT";

// The path of the template the user named `answer`: `templatesFolder` + the answer without
// \ / : * ? " < > | and without its extension (from its last dot, unless that dot comes first)
// + `extension`. Leading dots go too, since a hidden file would never be listed. Empty when
// nothing is left of the name.
std::string TemplatePath(const std::string& templatesFolder, std::string_view answer,
                         std::string_view extension);

// The templates of one kind in the folder itself (no sub-folders), sorted by name without
// regard to letter case.
TStringList FindTemplates(const std::string& templatesFolder, std::string_view extension);

// Shows the selector with the templates of one kind. None when the user did not press OK (or
// double-click an item); otherwise the chosen path, empty when no item was selected.
std::optional<std::string> ChooseTemplate(QWidget* parent, const std::string& templatesFolder,
                                          std::string_view extension);

// The main window's New with Template: a project template is copied to a project file the
// user names, then loaded. Cancelling the save dialog leaves a blank untitled project (and the
// load's missing-file warning).
void NewProjectWithTemplate(TProjectState& state, QWidget* parent);

// The main window's Save As Template: writes the project as a template with an empty running
// log, then saves the project to its own file again. The project keeps its running log and
// its file name, also when the template cannot be written. True when the template was written.
bool SaveProjectAsTemplate(TProjectState& state, QWidget* parent);

// The editor's New with Template, its first half: the text of the chosen text template, or
// none when the user cancelled or the template could not be read (the user was told).
std::optional<QString> PickTextTemplate(QWidget* parent, const std::string& templatesFolder);

// The editor's Save As Template: asks for a name and writes `text` as a text template. The
// editor's own file, title and modified state are none of its business. True when written.
bool SaveTextAsTemplate(QWidget* parent, const std::string& templatesFolder, const QString& text);

} // namespace mivo
