#pragma once
// The VCL's masked edit and its mask engine. A mask has three parts split by ";": the positions, whether
// the literals belong to the value ("0": no; otherwise yes) and the character that shows an empty position
// ("_" by default), as in "!99 99 99;0;_". Positions: "0" digit, "9" optional digit, "#" optional digit or
// sign, "L"/"l" letter, "A"/"a" letter or digit, "C"/"c" any character (lower case: optional); ">" and "<"
// turn the following letters to upper or lower case and "<>" stops that; "\" makes the next character a
// literal; ":" and "/" are the locale's time and date separators; "_" is a blank; "!" puts the blanks of a
// short value in front. Any other character is a literal.

#include "vcl/controles/StdCtrls.h"

#include "plateforme/ChaineRessource.h"

#include <vector>

inline constexpr TChaineRessource Mask_RS_MaskEditErr{
    u"Valeur saisie incorrecte. Utilisez la touche Echap pour abandonner les modifications", u"Mask_RS_MaskEditErr"};

class TMasqueEdition final {
public:
  TMasqueEdition() = default;
  explicit TMasqueEdition(const String& AMasque);

  bool EstVide() const { return FPositions.empty(); }
  Integer Longueur() const { return Integer(FPositions.size()); }
  QChar GetBlanc() const { return FBlanc; }
  bool GetSauverLitteraux() const { return FSauverLitteraux; }
  // Every position shown empty: the blanks and the literals.
  String TexteVide() const;
  bool EstSaisie(Integer APos) const;
  // AChar as it goes at APos (its case applied) when it fits there; null when it does not.
  QChar Accepter(Integer APos, QChar AChar) const;
  // The first position to type at or after APos; -1 when none.
  Integer SaisieSuivante(Integer APos) const;
  // The last position to type before APos; -1 when none.
  Integer SaisiePrecedente(Integer APos) const;
  // The value of a shown text: blanks as spaces, the literals kept or not, the blanks of the end (of the
  // start with "!") trimmed.
  String Valeur(const String& AEditText) const;
  // The shown text of a value, which holds the literals when they are saved, else only the typed
  // characters; characters that do not fit leave their position blank.
  String EditTextDe(const String& AValeur) const;
  // AEditText has the mask's literals in place and blanks or fitting characters elsewhere.
  bool Conforme(const String& AEditText) const;
  // The first required position left blank, -1 when there is none.
  Integer PremiereRequiseVide(const String& AEditText) const;

private:
  enum class TGenre : Byte { gmLitteral, gmLettre, gmAlphaNum, gmQuelconque, gmChiffre, gmChiffreSigne };
  enum class TCasse : Byte { cmAucune, cmMajuscules, cmMinuscules };
  struct TPosition {
    TGenre Genre = TGenre::gmLitteral;
    bool Requise = false;
    TCasse Casse = TCasse::cmAucune;
    QChar Litteral;
  };

  std::vector<TPosition> FPositions;
  bool FSauverLitteraux = true;
  QChar FBlanc = u'_';
  bool FBlancsEnTete = false;
};

// An edit whose text follows its EditMask: typed characters overwrite the positions in turn, the literals
// are skipped, refused characters beep; Backspace and Delete blank positions. Leaving the edit runs
// ValidateEdit. Without a mask it is a plain edit.
class TCustomMaskEdit : public TCustomEdit {
  NORVIK_CLASSE(TCustomMaskEdit, TCustomEdit);

  explicit TCustomMaskEdit(TComponent* AOwner);

  const String& GetEditMask() const { return FEditMask; }
  // Keeps the value, shown in the new mask.
  void SetEditMask(const String& AMasque);
  const TMasqueEdition& Masque() const { return FMasque; }
  // The value: the shown text through the mask (the shown text without a mask).
  String GetValeurMasque() const;
  void SetValeurMasque(const String& AValeur);
  bool EstMasque() const { return !FMasque.EstVide(); }

  void KeyDown(Word& AKey, TShiftState AShift) override;
  void KeyPress(QChar& AKey) override;

protected:
  ~TCustomMaskEdit() override = default;

  // A required position left blank: the caret goes there and ValidateError runs.
  virtual void ValidateEdit();
  // A beep.
  virtual void ValidateError();
  void Change() override;
  // Leaving the edit runs ValidateEdit, then DoExit.
  bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
  void EffacerSelection(String& ATexte, Integer ADebut, Integer ALongueur) const;
  void Placer(const String& ATexte, Integer ACaret);
  bool Taper(QChar AChar);

  String FEditMask;
  TMasqueEdition FMasque;
  String FTexteValide;
  bool FEnPlacement = false;
};
