#pragma once
// Typing a value in place over a control instead of in a dialog: a field (ChampsSaisie.h) is laid over a
// rectangle of the control, and the routine returns once the entry has ended, with the key that ended it.
// One entry at a time: a routine called while another entry runs ends that one as validated and answers
// false at once. The form under the field does not see its keys while the entry runs. A refused value is
// reported by a message box; an exception ends the entry as esError, is shown, and the routine answers
// false. Main thread only; the wait handles the application's messages and uses no CPU while idle.

#include "controles/controles/saisies/ChampsSaisie.h"

#include <QList>

// The frame of one entry, for the routines of each kind of value: the form's key preview switched off, the
// field registered as the entry and made visible over the rectangle, the wait, then everything put back
// and the field freed by the destructor.
class TSaisieSurPlace final {
public:
  // AChamp, owned by AControle, is the entry until the frame goes.
  template <class TChamp>
  TSaisieSurPlace(TWinControl* AControle, TChamp* AChamp) : TSaisieSurPlace(AControle, *AChamp, *AChamp) {}
  ~TSaisieSurPlace();
  TSaisieSurPlace(const TSaisieSurPlace&) = delete;
  TSaisieSurPlace& operator=(const TSaisieSurPlace&) = delete;

  // Places the field on ARect (as the control's ISaisieCustomEdition adjusts it), shows and focuses it,
  // then waits until the state leaves esInit and AVerifier, asked then, answers true: AVerifier may put the
  // state back to esInit to go on. Answers the final state; the field is hidden.
  TEtatSaisie Derouler(const TRect& ARect, bool AAutoSelect, const std::function<bool()>& AVerifier);
  // The whole text selected, or the caret at its end.
  void Selectionner(bool ATout);

private:
  TSaisieSurPlace(TWinControl* AControle, TCustomEdit& AChamp, IControleDynamiqueSaisie& ASaisie);

  TWinControl* FControle;
  TCustomEdit& FChamp;
  TCustomForm* FFiche = nullptr;
  bool FKeyPreview = false;
};

// A text typed over the rectangle of the text of AControle (IControleFacadeEdition, else EIntfCastError),
// unchanged texts counting as cancelled.
bool SaisirSurPlace(TWinControl* AControle, Integer ALongueurMax, bool AAutoSelect, bool ARefuserVide,
                    TypeTestToucheValidation ATest, TypeToucheDeValidation& AToucheValidation, String& ATexte,
                    const TypeProcKeyOverride& AKeyOverride = nullptr);
// A text typed over ARect (AControle's coordinates). Left by a click or by SortirSiEnSaisie, an empty text
// with ARefuserVide, or the starting text with AAnnulerSiInchange, counts as cancelled.
bool SaisirSurPlaceDansRect(TWinControl* AControle, const TRect& ARect, Integer ALongueurMax, bool AAutoSelect,
                            bool ARefuserVide, TypeTestToucheValidation ATest,
                            TypeToucheDeValidation& AToucheValidation, String& ATexte,
                            const TypeProcKeyOverride& AKeyOverride, bool AAnnulerSiInchange);

// The options of an integer entry.
struct TypeSaisieEntier {
  bool NegatifAutorise = false;
  // Equal bounds bound nothing.
  Integer Min = 0;
  Integer Max = 0;
  bool AutoSelect = true;
  bool RefuserVide = false;
  TypeTestToucheValidation Test = nullptr;
  // An empty text is a value (0, AVide set).
  bool AutoriserVide = false;
  // The field starts on the integer edit's empty text.
  bool DemarrerVide = false;
  // Shown instead of the bounds message when not empty.
  String TexteErreur;
  bool AnnulerSiInchange = false;
};

// An integer typed over ARect. A value out of the bounds shows "Le nombre saisi doit être compris entre
// %d et %d." (or the options' text), puts the starting text back and goes on while the field has the focus;
// ended by SortirSiEnSaisie, it cancels silently.
bool SaisirEntierSurPlaceAvecVide(TWinControl* AControle, const TRect& ARect, const TypeSaisieEntier& AOptions,
                                  TypeToucheDeValidation& AToucheValidation, Integer& AValeur, bool& AVide);
bool SaisirEntierSurPlace(TWinControl* AControle, const TRect& ARect, TypeSaisieEntier AOptions,
                          TypeToucheDeValidation& AToucheValidation, Integer& AValeur);

// A TCP port typed over ARect, validated by Return or Tab. By text: a number or a service name, blanks
// ignored, checked by ValiderPortTcpSaisi; by number: 1 to 65535, checked by VerifierClassePortTcp. The
// check's message shows in an error box (AOptionMessage is the box's option); APort changes only when the
// port is accepted.
bool SaisirPortTcpSurPlace(Word& APort, TWinControl* AControle, const TRect& ARect,
                           TypeToucheDeValidation& AToucheValidation, bool AParTexte, bool ASansAvertissement,
                           Byte AOptionMessage, bool ARefuserVide, const QList<Word>& APortsInterdits);
// The text of a TCP port as typed, blanks removed, checked by ValiderPortTcpSaisi: its message shows in an error
// box (AOptionMessage is the box's option); APort changes only when the port is accepted.
bool AccepterPortTcpSaisi(String ATexte, bool ASansAvertissement, Byte AOptionMessage,
                          const QList<Word>& APortsInterdits, Word& APort);
