#pragma once
// The component services that the application offers to the GUI library: factories of windows and tools
// that the library reaches without depending on them (toasts, the spelling dialog, the HTML debuggers, the
// search of popup menus), and the placement of a debugger window. The graphical level of the application
// sets the process-wide registry while it runs; nil means that no service is offered, and a service
// answered nil is not offered either. Main thread only.

#include "fenetres/fenetres/I_Toast.h"
#include "controles/menus/ZvPopupMenu.h"

#include "noyau/modele/ClasseFinalisable.h"

#include <functional>

class THtmlContent;
class THtmlDocument;
class TZvSkinForm;
// The advanced spelling dialog is the spell checker's (orthographe/I_SpellRichEditDialog.h).
struct IInstanciateurSpellRichEditDialog;

// Receives the HTML text edited in the source debugger.
using TApplyProc = std::function<void(const String& ATexte)>;

struct IHTMLMemoDebug : IInterface {
  static constexpr TGUID IID = TGUID::De("{9B870640-D837-4F84-99FE-58C6053ABB33}");

  // Puts the chosen suggestion in place of the word under the caret.
  virtual void InsererSuggestion(const String& ATexte) = 0;
  // Shows the source modally on ARect, which receives the window's last bounds; true when closed with OK.
  virtual bool AfficherSource(const String& ATexte, TRect& ARect, TApplyProc AApply) = 0;

protected:
  ~IHTMLMemoDebug() = default;
};

struct IHtmlTVDebugger : IInterface {
  static constexpr TGUID IID = TGUID::De("{6BFAF9DA-1192-424D-8B28-1A8D20311E52}");

  virtual void SelectionnerContenu(THtmlContent* AContent) = 0;
  virtual void ChargerArbre() = 0;
  virtual TZvSkinForm* GetFiche() = 0;

protected:
  ~IHtmlTVDebugger() = default;
};

// What the node-tree debugger needs of the HTML viewer it inspects, which lies above the windows.
struct IVisionneuseHtmlDebug : IInterface {
  static constexpr TGUID IID = TGUID::De("{A2EA003F-459C-41C8-BEAF-88EB7392D343}");

  virtual THtmlDocument& DocumentDebug() = 0;
  virtual Integer GetPositionDefilement() = 0;
  virtual void SetPositionDefilement(Integer APosition) = 0;
  virtual Integer GetHauteurVisible() = 0;
  // The overlay drawn again with the node outlined.
  virtual void MontrerContourNoeud(THtmlContent* AContent) = 0;

protected:
  ~IVisionneuseHtmlDebug() = default;
};

struct IInstanciateurTVDebugger : IInterface {
  static constexpr TGUID IID = TGUID::De("{ED2BD2A0-EC5E-4477-9F08-759355C4A3E5}");

  virtual IRef<IHtmlTVDebugger> Creer(TControl* AControl) = 0;

protected:
  ~IInstanciateurTVDebugger() = default;
};

struct IInstanciateurMemoDebugger : IInterface {
  static constexpr TGUID IID = TGUID::De("{5924B7BC-FC78-4B02-BFE2-5B5CC76D3977}");

  virtual IRef<IHTMLMemoDebug> Creer(TComponent* AOwner) = 0;

protected:
  ~IInstanciateurMemoDebugger() = default;
};

// Each operation gives a new factory, or nil when the service is not offered.
struct IInstanciateursServicesComposants : IInterface {
  static constexpr TGUID IID = TGUID::De("{59906ABB-97BD-40F6-9522-A18375C59721}");

  virtual IRef<IInstanciateurToast> GetInstanciateurToast() = 0;
  virtual IRef<IInstanciateurSpellRichEditDialog> GetInstanciateurSpellRichEditDialog() = 0;
  virtual IRef<IInstanciateurMemoDebugger> GetInstanciateurMemoDebugger() = 0;
  virtual IRef<IInstanciateurTVDebugger> GetInstanciateurTVDebugger() = 0;
  virtual IRef<IInstanciateurSearchPopupMenuItem> GetInstanciateurSearchPopupMenuItem() = 0;

protected:
  ~IInstanciateursServicesComposants() = default;
};

// A process-wide registry, nil until the application sets it; cleared again by the late finalisation.
template <class I>
class TRegistreGlobal final : public TClasseFinalisable {
public:
  static IRef<I> Get() { return FInstance; }
  static void Set(IRef<I> AInstance) {
    if (!FInstance && AInstance)
      RecenserFinalisation<TRegistreGlobal>(TypeGenreClasseFinalisable::cfFinalisationTardive);
    FInstance = std::move(AInstance);
  }
  static void Finaliser() { FInstance = nullptr; }

private:
  static inline IRef<I> FInstance;
};

using TSingletonInstanciateursServicesComposants = TRegistreGlobal<IInstanciateursServicesComposants>;

// A toast attached to AControle by the registered services; nil when they offer none.
IRef<IToast> InstancierToast(TControl* AControle);

// Sizes AFenetre to ARect and places it there when it is a library form (IZvForm); any other window gets
// 800 × 600 at 96 DPI, centred on the main form. Nothing for an empty rectangle.
void PlacerFenetreDebugger(const TRect& ARect, TCustomForm* AFenetre);
