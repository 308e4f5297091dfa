// The windows of manual control by name.
#include "machine/ui/manual_windows.h"

#include <functional>

#include "machine/link/protocol.h"
#include "machine/link/scribing.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/program_pause.h"
#include "machine/manual/probe_setup.h"
#include "machine/manual/scribing_setup.h"
#include "machine/ports.h"
#include "machine/ui/frm_abtast_hoehen_linie.h"
#include "machine/ui/frm_abtast_kontur.h"
#include "machine/ui/frm_abtast_kreis_kontur.h"
#include "machine/ui/frm_abtasten.h"
#include "machine/ui/frm_abtasten_zudida.h"
#include "machine/ui/frm_anreis_tab.h"
#include "machine/ui/frm_anreissen.h"
#include "machine/ui/frm_save_abtast.h"
#include "machine/ui/frm_schnitt_abtasten.h"
#include "machine/ui/frm_sel_abtast.h"
#include "machine/ui/frm_zarn_wnp_tab.h"

namespace {

// A machine job with manual control busy meanwhile.
void StartBusyJob(std::function<int16_t()> job) {
  // The flag goes up before the job is handed over. Set afterwards, it could overwrite the 0 of a
  // job that had already finished and leave manual control busy for good. If the start is refused,
  // the flag is taken back on the spot.
  gManualBusy = -1;
  if (!StartManualMachineJob(std::move(job), [](int16_t) { gManualBusy = 0; })) gManualBusy = 0;
}

void ZeroPointTable(QWidget* owner) {
  // The table is local to this function, but neither its handler nor the job captures it, so the
  // job may outlast the window.
  frmZarnWNPTab table(owner);
  table.onTakenOver = [] {
    // The link check; its answer refreshes the position shown.
    StartBusyJob([] {
      int16_t err = 0;
      SendZarnByteCheckReply(ZarnCommand::kLinkCheck, err);
      return int16_t{0};
    });
  };
  table.exec();
}

void Scribing(QWidget* owner) {
  int answer = 0;
  {
    // The inner block destroys the dialog before anything follows from its answer, so neither the
    // run nor the table opens over it. Accepted starts the run, kOpenTable goes on to the table,
    // and any other answer ends here.
    frmAnreissen dialog(owner);
    answer = dialog.exec();
  }
  if (answer == QDialog::Accepted) {
    ZarnManualView().ClipCursorToManualWindow();
    StartBusyJob([] {
      RunScribingFromDialog();
      return int16_t{0};
    });
    return;
  }
  if (answer != frmAnreissen::kOpenTable) return;
  frmAnreisTab table(owner);
  if (table.exec() != QDialog::Accepted) return;
  StartBusyJob([] {
    RunScribingTable();
    return int16_t{0};
  });
}

template <class Window>
void Show(QWidget* owner) {
  // exec() blocks until the window closes, and its answer is dropped. Window must be constructible
  // from the owner alone, which is why frmAbtastKontur, with its presentation argument, is opened
  // separately.
  Window w(owner);
  w.exec();
}

}  // namespace

bool OpenManualControlWindow(const std::string& name, QWidget* owner) {
  if (name == "frmZarnWNPTab") {
    ZeroPointTable(owner);
  } else if (name == "frmAnreissen") {
    Scribing(owner);
  } else if (name == "frmSelAbtast") {
    Show<frmSelAbtast>(owner);
  } else if (name == "frmAbtasten") {
    Show<frmAbtasten>(owner);
  } else if (name == "frmSchnittAbtasten") {
    Show<frmSchnittAbtasten>(owner);
  } else if (name == "frmAbtastKontur") {
    frmAbtastKontur w(owner, frmAbtastKontur::Presentation::kSettings);
    w.exec();
  } else if (name == "frmAbtastHoehenLinie") {
    Show<frmAbtastHoehenLinie>(owner);
  } else if (name == "frmAbtastenZudida") {
    Show<frmAbtastenZudida>(owner);
  } else if (name == "frmAbtastKreisKontur") {
    Show<frmAbtastKreisKontur>(owner);
  } else {
    return false;
  }
  // True means only that the name was known: a cancelled window gives it too.
  return true;
}

int16_t AskProbeSeriesQuestion(QWidget* owner, int16_t kind, int32_t count) {
  // The window gets the count less one: 5 points pass 4.
  frmSaveAbtast w(owner, kind, count - 1);
  w.exec();
  return w.answer;
}

bool AskLostContourDirection(QWidget* owner, int16_t& direction) {
  frmAbtastKontur w(owner, frmAbtastKontur::Presentation::kLostContour);
  // On cancel, direction keeps the caller's value.
  if (w.exec() != QDialog::Accepted) return false;
  direction = w.direction;
  return true;
}
