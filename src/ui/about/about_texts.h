// The texts of the About dialog's pages.
#pragma once

namespace mivo::about_texts {

// Holds fixed English prose as compile-time character arrays and runs no code. Each text is one
// literal: the compiler joins adjacent quoted pieces with nothing between them, so the space that
// ends a piece is what keeps two words apart, and only "\n\n" starts a new paragraph. The
// constants are inline, so several source files can include them and still share one definition.
inline constexpr char kAbout[] =
    "mivoTextGen turns a folder of source files into a folder of finished text: web pages, "
    "letters, reports, configuration files, anything made of lines.\n\n"
    "Every line passes through the tag engine, which replaces MojoTags, names written between "
    "two \"#\" marks, with the project's properties, parts of file names, dates, your own "
    "custom tags and the results of directives that include files, pick random values or ask "
    "you a question.\n\n"
    "Every tag and directive is listed in the help (Help > Contents) and can be inserted from "
    "the editor's menus.\n\n"
    "Found something that does not work, or missing something you need? Tell us on the "
    "Feedback page.";

// The closing words speak of an address below, so the text needs the feedback address shown
// beneath it.
inline constexpr char kMaker[] =
    "mivoTextGen is made by a small group of developers who write the tools they want to use "
    "themselves. The program is built in C++ with Qt and runs on the Linux desktop.\n\n"
    "Our site has the latest version, the release notes and the tag reference; the address "
    "below takes your feedback.";

// Ends in a colon because it introduces a list, which has to follow it directly.
inline constexpr char kProducts[] =
    "Besides the program we keep a few things that go with it:";

inline constexpr char kThanksQt[] =
    "Qt gives mivoTextGen its windows, dialogs, files and the network access of the update "
    "check.";

inline constexpr char kThanksQScintilla[] =
    "QScintilla is the editor component of the template editor, with its highlighters, "
    "folding and line numbers.";

// Relies on a button placed below the text.
inline constexpr char kFeedback[] =
    "We read every message. Write what you tried, what happened and what you expected; the "
    "button below hands the message to your e-mail program, where you can check it before "
    "it is sent.";

inline constexpr char kLinks[] =
    "New builds can be tried in our test area before they are released; the documentation "
    "explains every part of the program.";

inline constexpr char kDonations[] =
    "mivoTextGen is free to use. If it saves you time, a donation helps us keep it going.\n\n"
    "Every gift, small or large, goes into the program's development and its web site.";

// Stands in the box until a check has run. It quotes a button's caption word for word, so renaming
// that button means changing this text too.
inline constexpr char kReleaseNotesStart[] =
    "Press \"Check for New Version\" to ask the update server for the newest version.\n\n"
    "The release notes of that version will appear in this box.\n\n"
    "When the version number differs from yours, the internet version turns red and the "
    "download button becomes enabled.";

} // namespace mivo::about_texts
