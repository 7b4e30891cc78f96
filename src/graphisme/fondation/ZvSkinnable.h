#pragma once
// The skin object that every skinned form, frame and panel owns: it takes the skin data of the nearest
// skinned ancestor and hands its own down to the skinned controls inside. It never owns the skin data.
// Main thread only.

#include "graphisme/fondation/ZvSkinData.h"

#include "vcl/controles/Controls.h"

#include <functional>

class TZvSkinData;

using TEventInitSkinData = std::function<void(TObject* ASender, TZvSkinData* ASkinData)>;

struct ISkinnable : IInterface {
  static constexpr TGUID IID = TGUID::De("{ADFAF31E-B697-40A4-917B-A68180A263C9}");

  virtual TZvSkinData* GetZvSkinData() = 0;
  virtual void SetZvSkinData(TZvSkinData* ASkinData) = 0;
  virtual bool IsInitialized() = 0;
  virtual TEventInitSkinData GetOnInitialiseSkinData() = 0;
  virtual void SetOnInitialiseSkinData(TEventInitSkinData AGestionnaire) = 0;
  virtual bool GetUseSkinFont() = 0;
  virtual void SetUseSkinFont(bool AValeur) = 0;
  virtual void ResetSkinData(bool ATraiteControleFils) = 0;

protected:
  ~ISkinnable() = default;
};

class TZvCustomSkinnable final : public TObject {
  NORVIK_CLASSE(TZvCustomSkinnable, TObject);

  // No skin data, no handler, the skin font used.
  explicit TZvCustomSkinnable(TControl* AControl) : FControl(AControl) {}
  ~TZvCustomSkinnable() override = default;

  TZvSkinData* GetZvSkinData() const { return FZvSkinData; }
  // Nothing when unchanged; else stores it, hands it to the skinned controls inside the owner, then calls
  // the handler with it when it is not nil.
  void SetZvSkinData(TZvSkinData* ASkinData);
  // True while the owner is being designed; else whether skin data is set.
  bool IsInitialized() const;
  // Takes the skin data of the nearest initialised skinned ancestor; false when there is none.
  bool Init();
  bool InitSiNecessaire() { return IsInitialized() || Init(); }
  // With true, the controls inside forget it too.
  void ResetSkinData(bool ATraiteControleFils);

  TEventInitSkinData GetOnInitialiseSkinData() const { return FOnInitialiseSkinData; }
  void SetOnInitialiseSkinData(TEventInitSkinData AGestionnaire) { FOnInitialiseSkinData = std::move(AGestionnaire); }
  bool GetUseSkinFont() const { return FUseSkinFont; }
  void SetUseSkinFont(bool AValeur) { FUseSkinFont = AValeur; }

private:
  TZvSkinData* FZvSkinData = nullptr;
  TEventInitSkinData FOnInitialiseSkinData;
  bool FUseSkinFont = true;
  TControl* FControl;
};

class TOutilSkinnable final {
public:
  // Up the parents of AControl: the first skinned and initialised one gives its data.
  static bool ChercherSkinData(TControl* AControl, TZvSkinData*& AObjetSkinData);
  // Down the controls of AControl: each skinned one not being destroyed receives the data; the others are
  // searched for skinned controls in turn.
  static void TransmettreSkinData(TControl* AControl, TZvSkinData* ASkinData);
};
