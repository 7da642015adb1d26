// The four small dialogs every window uses: Ask, ShowWarning, ShowLogView, EditMask.
#pragma once

#include "ui/common/ask_dialog.h"
#include "ui/main/log_view_dialog.h"
#include "ui/main/mask_dialog.h"
#include "ui/common/warning_dialog.h"
