// frmOldTextEditPath.
#include "text/ui/frm_old_text_edit_path.h"
