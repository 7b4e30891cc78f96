#pragma once
// The window of a toast: the message centred in a band of the type's colour, the type's glyph in white on
// its left; it fades in, and a click hides it. Main thread only.

#include "fenetres/fenetres/I_Toast.h"
#include "fenetres/fenetres/ZvSkinForm.h"

#include "noyau/modele/ObjetInterfacable.h"

class TZvPelmFontImage;

struct TypeGenreToast {
  TypeCodeChar Glyphe;
  TColor Couleur;
};
// By type; any other type shows as the last.
const TypeGenreToast& GenreToast(Byte AType);

class TZvToastForm final : public TZvSkinForm {
  NORVIK_CLASSE(TZvToastForm, TZvSkinForm);

  // Owned by and attached to AControle's form (AControle itself when it is a form); without control, by
  // and to the main form.
  explicit TZvToastForm(TControl* AControle);

  void Afficher(Byte AType, const String& ATexte, Byte APosition);
  void AfficherTemporaire(Byte AType, const String& ATexte, Byte APosition, Integer ADelaiMs);
  void Masquer() { Hide(); }

  TZvPelmFontImage& Image() { return *FImage; }
  TColor GetCouleurBandeau() const { return FCouleurBandeau; }
  TControl* GetControle() const { return FControle; }

  void Click() override;

protected:
  ~TZvToastForm() override = default;
  void paintEvent(QPaintEvent* AEvenement) override;
  void TimerTick(Cardinal AId) override;
  void Notification(TComponent* AComponent, TOperation AOperation) override;

private:
  void Placer(Byte APosition);

  TZvPelmFontImage* FImage;
  TControl* FControle;
  TColor FCouleurBandeau = clNone;
};

class TInstanciateurToast final : public TImplemente<TObjetInterfacable, IInstanciateurToast> {
  NORVIK_CLASSE(TInstanciateurToast, TObjetInterfacable);

  TInstanciateurToast() : TImplemente(true) {}
  IRef<IToast> Instancier(TControl* AControle) override;
};
