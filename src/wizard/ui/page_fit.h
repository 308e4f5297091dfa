// Room for the wizard's texts in the window's own fonts. The pages place their
// controls in pixels measured in narrower fonts; once a page is placed, its
// texts are measured and the page makes room for them, keeping its
// arrangement.
#pragma once

class frmWizard1;
class QLabel;
class QRect;

// A one-line text too wide for its box takes the free room to its right,
// or moves what stands right of it on its line (as far as the window has
// room), or else breaks into lines. A text that needs more height than it
// has moves everything below it down, and the window grows by as much.
// Runs once on a freshly placed page; returns how much taller the page grew.
int FitWizardPageToTexts(frmWizard1& window);

// Where the page title stands in the head strip: at its designed place while
// it fits there, else moved left to end at the window's right margin, and
// below the kind line where the two would meet. In the head strip's pixels.
QRect WizardTitleRect(const QLabel& title, const QLabel& kind, int windowWidth);
