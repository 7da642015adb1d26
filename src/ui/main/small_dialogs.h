// The four small dialogs every window uses: Ask, ShowWarning, ShowLogView, EditMask.
#pragma once

#include "ui/main/ask_dialog.h"
#include "ui/main/log_view_dialog.h"
#include "ui/main/mask_dialog.h"
#include "ui/main/warning_dialog.h"
