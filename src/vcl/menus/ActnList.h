#pragma once
// Actions: a command with its caption, state and handler, shared by the menu items (and other clients)
// linked to it, which show what the action holds. Main thread only.

#include "vcl/composants/Component.h"
#include "vcl/graphiques/ImgList.h"

class TActionList;

// Key code, with 0x2000 for Shift, 0x4000 for Ctrl and 0x8000 for Alt.
using TShortCut = Word;
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;
TShortCut ShortCut(Word AKey, TShiftState AShift);

// What shows an action; told when the action changes or goes.
class IClientAction {
public:
  virtual void ActionModifiee() = 0;
  virtual void ActionLiberee() = 0;

protected:
  ~IClientAction() = default;
};

class TAction : public TComponent {
  NORVIK_CLASSE(TAction, TComponent);

  explicit TAction(TComponent* AOwner);

  String GetCaption() const { return FCaption; }
  void SetCaption(const String& AValeur);
  bool GetEnabled() const { return FEnabled; }
  void SetEnabled(bool AValeur);
  // Checking an action of a group (GroupIndex > 0) unchecks the others of its list in that group.
  bool GetChecked() const { return FChecked; }
  void SetChecked(bool AValeur);
  bool GetVisible() const { return FVisible; }
  void SetVisible(bool AValeur);
  String GetHint() const { return FHint; }
  void SetHint(const String& AValeur);
  TShortCut GetShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut AValeur);
  Integer GetGroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(Integer AValeur) { FGroupIndex = AValeur; }
  // In the action list's images; −1 for none.
  Integer GetImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer AValeur) { FImageIndex = AValeur; }
  // Where menus built from action lists put the action.
  String GetCategory() const { return FCategory; }
  void SetCategory(const String& AValeur) { FCategory = AValeur; }
  // Executing toggles Checked first.
  bool GetAutoCheck() const { return FAutoCheck; }
  void SetAutoCheck(bool AValeur) { FAutoCheck = AValeur; }
  TActionList* GetActionList() const { return FActionList; }
  void SetActionList(TActionList* AListe);

  // OnExecute when the action is enabled; false when nothing handled it.
  virtual bool Execute();
  // OnUpdate (the list's first, which may handle it); true when a handler ran.
  virtual bool Update();

  void AjouterClient(IClientAction* AClient);
  void RetirerClient(IClientAction* AClient);

  TNotifyEvent OnExecute;
  TNotifyEvent OnUpdate;

protected:
  ~TAction() override;

private:
  void Changer();

  String FCaption;
  bool FEnabled = true;
  bool FChecked = false;
  bool FVisible = true;
  String FHint;
  TShortCut FShortCut = 0;
  Integer FGroupIndex = 0;
  String FCategory;
  Integer FImageIndex = -1;
  bool FAutoCheck = false;
  TActionList* FActionList = nullptr;
  std::vector<IClientAction*> FClients;
};

using TActionEvent = std::function<void(TAction* AAction, bool& AHandled)>;

class TActionList : public TComponent {
  NORVIK_CLASSE(TActionList, TComponent);
  using TComponent::TComponent;

  Integer ActionCount() const { return Integer(FActions.size()); }
  // The pictures of the actions; not owned, forgotten when freed.
  TImageList* GetImages() const { return FImages; }
  void SetImages(TImageList* AImages);
  TAction* Actions(Integer AIndex) const { return FActions.at(AIndex); }
  // Each action's Update, as the VCL does at idle time.
  void UpdateActions();

  TActionEvent OnExecute;
  TActionEvent OnUpdate;

protected:
  ~TActionList() override;
  void Notification(TComponent* AComponent, TOperation AOperation) override;

private:
  friend class TAction;

  std::vector<TAction*> FActions;
  TImageList* FImages = nullptr;
};
