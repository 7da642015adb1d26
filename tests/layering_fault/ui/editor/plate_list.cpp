#include "ui/editor/plate_list.h"
#include "ui/editor/plate_view.h"
