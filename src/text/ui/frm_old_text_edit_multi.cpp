// frmOldTextEditMulti.
#include "text/ui/frm_old_text_edit_multi.h"
