#include "ui/editor/plate_view.h"
#include "ui/editor/plate_list.h"
