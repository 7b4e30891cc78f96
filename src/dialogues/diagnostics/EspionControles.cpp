/*
 * Answers the spy's questions about a control by comparing the VCL properties with the state of
 * the Qt widget and with screen rectangles. The tests change nothing; MontrerDansLesParents is the
 * one function here that acts, by scrolling the boxes around a control. GetZoneVisibleEcran
 * supplies the parent's area to EstMasqueParParent. The counters line reads the process itself,
 * through /proc and getrlimit, and puts 0 for a figure it cannot get.
 */
#include "dialogues/diagnostics/EspionControles.h"

#include "fenetres/fenetres/ZvPanelTitre.h"
#include "noyau/systeme/ZvMemory.h"
#include "vcl/formes/Forms.h"

#include "plateforme/Format.h"

#include <QApplication>
#include <QDir>

#include <sys/resource.h>

#include <algorithm>
#include <limits>

namespace {

const String PasDeNom = u"[PAS DE NOM]"_s;

// Reading the attribute does not create the native window, as asking for winId() would.
bool FenetreCreee(const QWidget* AWidget) { return AWidget->testAttribute(Qt::WA_WState_Created); }

Integer DescripteursOuverts() {
  // Many entries are links to sockets or pipes, which QDir lists only with the System filter.
  // Without /proc the list is empty and the count 0.
  return Integer(QDir(u"/proc/self/fd"_s).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot).size());
}

Integer LimiteDescripteurs() {
  rlimit Limite{};
  // 0 stands for both an unknown and an unlimited number; a larger limit than Integer holds is cut
  // to its maximum before the cast.
  if (getrlimit(RLIMIT_NOFILE, &Limite) != 0 || Limite.rlim_cur == RLIM_INFINITY) return 0;
  return Integer(std::min<rlim_t>(Limite.rlim_cur, std::numeric_limits<Integer>::max()));
}

}  // namespace

bool EstAfficheAEcran(const TControl* AControle) {
  if (AControle == nullptr) return false;
  if (dynamic_cast<const TWinControl*>(AControle) != nullptr) return AControle->isVisible();
  return AControle->GetParent() != nullptr && AControle->GetParent()->isVisible();
}

bool EstDesynchroniseVcl(const TControl* AControle) {
  if (!FenetreCreee(AControle)) return false;
  // WA_Disabled is the opposite of Enabled, so equal values mean disagreement. The same holds
  // below for isHidden and Visible; isHidden does not turn true just because a parent is hidden.
  if (!AControle->EstFiche() && AControle->testAttribute(Qt::WA_Disabled) == AControle->GetEnabled()) return true;
  return AControle->isHidden() == AControle->GetVisible();
}

bool GetZoneVisibleEcran(const TControl* AControle, TRect& AZone) {
  // Emptied first, so that each return of false leaves an empty rectangle.
  AZone = TRect{};
  const auto* const Fenetre = dynamic_cast<const TWinControl*>(AControle);
  if (Fenetre == nullptr || !FenetreCreee(Fenetre) || !Fenetre->isVisible()) return false;
  const TPoint Origine = Fenetre->ClientToScreen({0, 0});
  Integer Largeur = Fenetre->ClientWidth();
  Integer Hauteur = Fenetre->ClientHeight();
  if (const auto* const Defilant = dynamic_cast<const TScrollBox*>(Fenetre)) {
    // A visible bar adds its position to the client size: a height of 200 scrolled by 50 gives
    // 250.
    if (Defilant->BarreVerticaleVisible())
      Hauteur = std::max(Hauteur, Defilant->ClientHeight() + Defilant->GetPositionVerticale());
    if (Defilant->BarreHorizontaleVisible())
      Largeur = std::max(Largeur, Defilant->ClientWidth() + Defilant->GetPositionHorizontale());
  }
  AZone = Bounds(Origine.X, Origine.Y, Largeur, Hauteur);
  return true;
}

bool EstMasqueParParent(const TControl* AControle) {
  TRect Zone;
  // Without a parent, or with a parent not shown, there is no area to compare and the answer is
  // false.
  if (!AControle->GetVisible() || !GetZoneVisibleEcran(AControle->GetParent(), Zone)) return false;
  const TPoint Origine = AControle->ClientToScreen({0, 0});
  const TRect Propre = Bounds(Origine.X, Origine.Y, AControle->ClientWidth(), AControle->ClientHeight());
  // One pixel past one side is enough.
  return Propre.Left < Zone.Left || Propre.Top < Zone.Top || Propre.Right > Zone.Right || Propre.Bottom > Zone.Bottom;
}

void MontrerDansLesParents(TControl* AControle) {
  // The climb goes from the inside out: once a box has scrolled, that box becomes what the next
  // one must show.
  TControl* AMontrer = AControle;
  for (TWinControl* Parent = AControle->GetParent(); Parent != nullptr && Parent->GetVisible();
       Parent = Parent->GetParent()) {
    auto* const Boite = dynamic_cast<TScrollBox*>(Parent);
    if (Boite == nullptr) continue;
    // mapTo crosses the parents in between that are not scroll boxes, and is read after the inner
    // boxes have moved.
    const QPoint Coin = AMontrer->mapTo(Boite, QPoint(0, 0));
    const TRect Client = Boite->ClientRect();
    // Past the far edge first, so that a control larger than the box shows its top left corner.
    const auto Decalage = [](Integer ADebut, Integer ATaille, Integer AVisible) {
      // With 120 visible, a control of 50 starting at 150 scrolls by 80, and one starting at -30
      // scrolls back by 30. A control of 200 starting at 10 would need 90, but the minimum limits
      // it to 10.
      Integer Resultat = std::max(0, ADebut + ATaille - AVisible);
      return std::min(Resultat, ADebut);
    };
    Boite->SetPositionHorizontale(Boite->GetPositionHorizontale() +
                                  Decalage(Coin.x() - Client.Left, AMontrer->Width(), Client.Width()));
    Boite->SetPositionVerticale(Boite->GetPositionVerticale() +
                                Decalage(Coin.y() - Client.Top, AMontrer->Height(), Client.Height()));
    AMontrer = Boite;
  }
}

bool EstSeulFilsAlClient(const TControl* AControle) {
  const auto* const Fenetre = dynamic_cast<const TWinControl*>(AControle);
  return Fenetre != nullptr && Fenetre->ControlCount() == 1 && Fenetre->Controls(0)->GetAlign() == TAlign::alClient;
}

bool EstDelegueNonPlace(const TControl* AControle) {
  // A control without a parent gives null here, hence false.
  const auto* const Panneau = dynamic_cast<const TZvCustomPanelTitre*>(AControle->GetParent());
  return Panneau != nullptr && !Panneau->Contient(AControle);
}

String NomOuPasDeNom(const TControl* AControle) {
  return AControle->GetName().isEmpty() ? PasDeNom : AControle->GetName();
}

String LigneCompteursEspion() {
  // Without /proc the memory reads 0 rather than closing the spy.
  double Memoire = 0;
  try {
    // Bytes to units of 1024 × 1024.
    Memoire = double(TMemory::ProcessMemory()) / 1048576;
  } catch (const EOSError&) {
  }
  return Format(u" RAM: %.0fMo - Handles: %d/%d - Handles GDI: %d/%d "_s,
                {Memoire, DescripteursOuverts(), LimiteDescripteurs(), Integer(QApplication::allWidgets().size()), 0});
}
