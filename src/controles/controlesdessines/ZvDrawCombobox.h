#pragma once
// A drawn control that shows the selected item of a list of strings with a drop-down button, and the
// drop-down list it opens when clicked. The list is an object of the host's behind an abstract class, which
// the controls' auto-closing list box implements; the combo box only drives it through the calls below and
// hears back through its two events. Main thread only.

#include "controles/controlesdessines/ZvDrawControls.h"

#include "vcl/controles/StdCtrls.h"

#include <QStringList>

class TAbstractAutoCloseListBox : public TObject {
  NORVIK_CLASSE(TAbstractAutoCloseListBox, TObject);

  // The user accepted an item: ItemIndex holds it.
  virtual TNotifyEvent GetOnCloseAccept() const = 0;
  virtual void SetOnCloseAccept(TNotifyEvent AGestionnaire) = 0;
  // The list hid, whatever the reason.
  virtual TNotifyEvent GetOnHide() const = 0;
  virtual void SetOnHide(TNotifyEvent AGestionnaire) = 0;
  virtual TDrawItemEvent GetOnDrawItem() const = 0;
  virtual void SetOnDrawItem(TDrawItemEvent AGestionnaire) = 0;
  virtual Integer GetItemIndex() const = 0;
  virtual void SetItemIndex(Integer AValeur) = 0;
  virtual TFont* GetFont() = 0;
  virtual TCanvas* GetCanvas() = 0;
  virtual void SetDropDownCount(Integer AValeur) = 0;
  virtual void SetBoundsRect(const TRect& ARect) = 0;
  // The rectangle of the field that opened the list.
  virtual void SetComboRect(const TRect& ARect) = 0;
  virtual bool DroppedDown() = 0;
  virtual void Hide() = 0;
  // Shows AItems at APos, at least as wide as the field.
  virtual void DropDown(const TPoint& APos, const QStringList& AItems, Integer ARefWidth, Integer ARefHeight,
                        Integer AItemIndex) = 0;

protected:
  ~TAbstractAutoCloseListBox() override = default;
};

class TDrawCombobox : public TDrawControl {
  NORVIK_CLASSE(TDrawCombobox, TDrawControl);
  using TDrawControl::TDrawControl;

  // The user accepted the item ANouvelIndice in the list.
  using TGestionnaireChangement = std::function<void(TObject* ASender, Integer ANouvelIndice)>;
  // Draws an item instead of its plain text, in the field (ADansListe false) or in the list.
  using TGestionnaireDessinElement =
      std::function<void(TObject* ASender, bool ADansListe, TCanvas& ACanvas, Integer AIndice, const TRect& ARect)>;
  // May move the point where the list opens.
  using TGestionnaireAvantDeroulement = std::function<void(TObject* ASender, TPoint& APoint)>;

  // Out of range shows nothing.
  Integer GetIndiceSelection() const { return FIndiceSelection; }
  void SetIndiceSelection(Integer AValeur) { FIndiceSelection = AValeur; }
  Integer GetLargeurCaracteres() const { return FLargeurCaracteres; }
  void SetLargeurCaracteres(Integer AValeur) { FLargeurCaracteres = AValeur; }
  QStringList& Elements() { return FElements; }
  // Not owned; the host keeps it alive while the combo box lives.
  void SetListe(TAbstractAutoCloseListBox* AListe) { FListe = AListe; }
  bool EstDeroule() const { return FDeroule; }
  void SetSurChangement(TGestionnaireChangement AGestionnaire) { FSurChangement = std::move(AGestionnaire); }
  void SetSurDessinElement(TGestionnaireDessinElement AGestionnaire) { FSurDessinElement = std::move(AGestionnaire); }
  void SetAvantDeroulement(TGestionnaireAvantDeroulement AGestionnaire) {
    FAvantDeroulement = std::move(AGestionnaire);
  }

  // The selected item's text, empty when out of range.
  String GetTexteSelection() const;
  // Opens the list under the field.
  void Ouvrir();

  void Initialiser() override;
  // An open list no longer calls back into the control.
  void Finaliser() override;
  // Bold.
  void Recalculer() override;
  Integer GetHauteur() override;
  Integer GetLargeurNaturelle() override;
  // The hint, followed by the selected item's text when it was cut in the field.
  String GetTexteHint(Integer AX, Integer AY) override;
  // A press while the list is open closes it and is cancelled, so that the release does not open it again.
  void SourisEnfoncee(TShiftState AShift, Integer AX, Integer AY) override;
  // Opens the list; the change handler, not the click handler, reports the choice.
  void Cliquer() override;
  void Dessiner() override;

protected:
  ~TDrawCombobox() override = default;

private:
  void DetacherListe();

  Integer FIndiceSelection = 0;
  Integer FLargeurCaracteres = 15;
  QStringList FElements;
  TAbstractAutoCloseListBox* FListe = nullptr;
  bool FDeroule = false;
  TPoint FPointAppui;
  TGestionnaireChangement FSurChangement;
  TGestionnaireDessinElement FSurDessinElement;
  TGestionnaireAvantDeroulement FAvantDeroulement;
};
