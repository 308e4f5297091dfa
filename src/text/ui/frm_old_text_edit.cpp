// frmOldTextEdit.
#include "text/ui/frm_old_text_edit.h"
