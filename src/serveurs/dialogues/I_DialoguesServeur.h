#pragma once
// What the administered servers need of the windows: the login and password dialog, the first
// super-administrator's form, the server's labels dialog, the error and information boxes, and a yes/no
// question. The window level registers it in the extension registry; without
// it a login that needs a password fails, nothing is shown, and a question answers no.

#include "application/I_InformationApplication.h"
#include "plateforme/Interface.h"
#include "plateforme/Types.h"
#include "securite/identifiants/Type_LoginOffusque.h"
#include "securite/identifiants/Type_MotDePasseOffusque.h"
#include "securite/identifiants/Type_OptionsGenerationMotDePasse.h"

struct IDialoguesServeur : IInterface {
  static constexpr TGUID IID = TGUID::De("{8F582AE0-218E-40ED-AB94-D9969A7494E4}");

  // ALogin comes in prefilled; false when the user cancels.
  virtual bool DemanderLoginMotDePasse(String& ALogin, String& AMotDePasse) = 0;
  // The new account under the server's password rules; the four values come in prefilled and go out as
  // confirmed; false when the user cancels.
  virtual bool SaisirNouvelUtilisateur(const String& ACaption, const String& AExplication,
                                       TypeOptionsGenerationMotDePasse AOptions, Integer ATailleMinMotDePasse,
                                       IInformationApplication* AInformationApplication, String& ANom, String& APrenom,
                                       TypeLoginOffusque& ALogin, TypeMotDePasseOffusque& AMotDePasse) = 0;
  // Both come in prefilled; false when the user cancels.
  virtual bool SaisirLibelles(String& ANom, String& ADescriptif) = 0;
  virtual void AfficherErreur(const String& AMessage) = 0;
  virtual void AfficherInformation(const String& AMessage, const String& ATitre) = 0;
  // True for yes.
  virtual bool PoserQuestion(const String& AMessage, const String& ATitre) = 0;

protected:
  ~IDialoguesServeur() = default;
};
