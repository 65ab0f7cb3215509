<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>corvex::AboutDialog</name>
    <message>
        <source>About %1</source>
        <translation>À propos de %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Copyright © Velmora. Free software under the GNU General Public License, version 3 or (at your option) any later version (GPL-3.0-or-later); it comes with no warranty.</source>
        <translation>Copyright © Velmora. Logiciel libre sous la licence publique générale GNU, version 3 ou (à votre choix) toute version ultérieure (GPL-3.0-or-later) ; il est fourni sans aucune garantie.</translation>
    </message>
    <message>
        <source>Prepares the RDS data of a Tesselink encoder (identification, programme type, traffic flags, alternative frequencies, clock time, PS pages, RadioText and the weekly schedule) and exchanges it with the encoder over a serial line.</source>
        <translation>Prépare les données RDS d&apos;un codeur Tesselink (identification, type de programme, indicateurs trafic, fréquences alternatives, heure, pages PS, RadioText et programmation hebdomadaire) et les échange avec le codeur par une liaison série.</translation>
    </message>
</context>
<context>
    <name>corvex::AfCheck</name>
    <message>
        <source>%1 and %2</source>
        <translation>%1 et %2</translation>
    </message>
    <message>
        <source>Not broadcast: %1 MHz is outside %2 to %3 MHz; it goes out as 0 (no frequency).</source>
        <translation>Non diffusé : %1 MHz est hors de %2 à %3 MHz ; part comme 0 (aucune fréquence).</translation>
    </message>
    <message>
        <source>Not broadcast: &quot;%1&quot; is not a frequency; it goes out as 0 (no frequency).</source>
        <translation>Non diffusé : « %1 » n&apos;est pas une fréquence ; part comme 0 (aucune fréquence).</translation>
    </message>
    <message>
        <source>Goes out as %1 MHz, the nearest 0.1 MHz step.</source>
        <translation>Part comme %1 MHz, le pas de 0,1 MHz le plus proche.</translation>
    </message>
    <message>
        <source>AF %1</source>
        <translation>AF %1</translation>
    </message>
    <message>
        <source>%1 is outside %2–%3 MHz and goes out as no frequency.</source>
        <translation>%1 est hors de %2–%3 MHz et part comme aucune fréquence.</translation>
    </message>
    <message>
        <source>%1 are outside %2–%3 MHz and go out as no frequency.</source>
        <translation>%1 sont hors de %2–%3 MHz et partent comme aucune fréquence.</translation>
    </message>
    <message>
        <source>%1 is not a frequency and goes out as no frequency.</source>
        <translation>%1 n&apos;est pas une fréquence et part comme aucune fréquence.</translation>
    </message>
    <message>
        <source>%1 are not frequencies and go out as no frequency.</source>
        <translation>%1 ne sont pas des fréquences et partent comme aucune fréquence.</translation>
    </message>
    <message>
        <source>%1 Send anyway?</source>
        <translation>%1 Envoyer quand même ?</translation>
    </message>
    <message>
        <source>Cannot be sent: the PI code must be four hexadecimal digits (0-9, A-F).</source>
        <translation>Envoi impossible : le code PI doit compter quatre chiffres hexadécimaux (0-9, A-F).</translation>
    </message>
</context>
<context>
    <name>corvex::BasicTab</name>
    <message>
        <source>Identification</source>
        <translation>Identification</translation>
    </message>
    <message>
        <source>PI</source>
        <translation>PI</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programme</translation>
    </message>
    <message>
        <source>Program Type</source>
        <translation>Type (PTY)</translation>
    </message>
    <message>
        <source>Music / Speech</source>
        <translation>Musique/Parole</translation>
    </message>
    <message>
        <source>Traffic</source>
        <translation>Trafic</translation>
    </message>
    <message>
        <source>Traffic Program</source>
        <translation>Programme trafic (TP)</translation>
    </message>
    <message>
        <source>Traffic Announcement</source>
        <translation>Annonce trafic (TA)</translation>
    </message>
    <message>
        <source>Time and Date</source>
        <translation>Heure et date</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Synchro</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Send CT Information</source>
        <translation>Envoyer l&apos;heure (CT)</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Activer</translation>
    </message>
    <message>
        <source>PC</source>
        <translation>PC</translation>
    </message>
    <message>
        <source>RDS</source>
        <translation>RDS</translation>
    </message>
    <message>
        <source>Decoder Identification</source>
        <translation>Décodeur (DI)</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>Stéréo</translation>
    </message>
    <message>
        <source>Artificial Head</source>
        <translation>Tête artificielle</translation>
    </message>
    <message>
        <source>Compressed</source>
        <translation>Compressé</translation>
    </message>
    <message>
        <source>Dynamic PTY</source>
        <translation>PTY dynamique</translation>
    </message>
    <message>
        <source>Alternative Frequencies</source>
        <translation>Fréquences alternatives</translation>
    </message>
    <message>
        <source>AF %1</source>
        <translation>AF %1</translation>
    </message>
    <message>
        <source>MHz</source>
        <translation>MHz</translation>
    </message>
    <message>
        <source>&amp;Read</source>
        <translation>&amp;Lire</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>En&amp;voyer</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>&amp;Effacer</translation>
    </message>
</context>
<context>
    <name>corvex::ButtonMnemonics</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Ignorer</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Oui</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Non</translation>
    </message>
</context>
<context>
    <name>corvex::ClockDialog</name>
    <message>
        <source>Modify RDS Time and Date</source>
        <translation>Modifier l&apos;heure et la date RDS</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Décalage</translation>
    </message>
</context>
<context>
    <name>corvex::CompareDialog</name>
    <message>
        <source>Compare with Encoder</source>
        <translation>Comparer avec le codeur</translation>
    </message>
    <message>
        <source>The encoder holds what these settings would send.</source>
        <translation>Le codeur contient ce que ces réglages enverraient.</translation>
    </message>
    <message numerus="yes">
        <source>%n value(s) differ. Double-click one to go to it.</source>
        <translation>
            <numerusform>%n valeur diffère. Double-cliquez pour y aller.</numerusform>
            <numerusform>%n valeurs diffèrent. Double-cliquez sur une valeur pour y aller.</numerusform>
        </translation>
    </message>
    <message>
        <source>Where</source>
        <translation>Où</translation>
    </message>
    <message>
        <source>These settings</source>
        <translation>Ces réglages</translation>
    </message>
    <message>
        <source>Encoder</source>
        <translation>Codeur</translation>
    </message>
    <message>
        <source>&amp;Take Encoder&apos;s Values</source>
        <translation>Prendre les valeurs du &amp;codeur</translation>
    </message>
    <message>
        <source>Replaces the settings with the encoder&apos;s values where they differ; Edit → Undo takes them back in one step</source>
        <translation>Remplace les réglages par les valeurs du codeur là où ils diffèrent ; Édition → Annuler les reprend en une étape</translation>
    </message>
    <message>
        <source>&amp;Send Mine</source>
        <translation>Envoyer les &amp;miens</translation>
    </message>
</context>
<context>
    <name>corvex::CoreNames</name>
    <message>
        <source>Monday</source>
        <translation>Lundi</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Mardi</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mercredi</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Jeudi</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Vendredi</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samedi</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Dimanche</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>PSN page %1</source>
        <translation>PSN page %1</translation>
    </message>
    <message>
        <source>Schedule %1</source>
        <translation>Programmation %1</translation>
    </message>
    <message>
        <source>Radiotext</source>
        <translation>Radiotext</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Vérification</translation>
    </message>
    <message>
        <source>Read All</source>
        <translation>Tout lire</translation>
    </message>
    <message>
        <source>Send All</source>
        <translation>Tout envoyer</translation>
    </message>
    <message>
        <source>Send Changes</source>
        <translation>Envoyer les modifications</translation>
    </message>
    <message>
        <source>Compare with Encoder</source>
        <translation>Comparer avec le codeur</translation>
    </message>
    <message>
        <source>Read Basic</source>
        <translation>Lire Base</translation>
    </message>
    <message>
        <source>Send Basic</source>
        <translation>Envoyer Base</translation>
    </message>
    <message>
        <source>Read PSN</source>
        <translation>Lire PSN</translation>
    </message>
    <message>
        <source>Send PSN</source>
        <translation>Envoyer PSN</translation>
    </message>
    <message>
        <source>Make Active</source>
        <translation>Activer</translation>
    </message>
    <message>
        <source>Read Schedule</source>
        <translation>Lire la programmation</translation>
    </message>
    <message>
        <source>Send Schedule</source>
        <translation>Envoyer la programmation</translation>
    </message>
    <message>
        <source>Read Radiotext</source>
        <translation>Lire Radiotext</translation>
    </message>
    <message>
        <source>Send Radiotext</source>
        <translation>Envoyer Radiotext</translation>
    </message>
    <message>
        <source>Read Radiotext entry %1</source>
        <translation>Lire l&apos;entrée Radiotext %1</translation>
    </message>
    <message>
        <source>Send Radiotext entry %1</source>
        <translation>Envoyer l&apos;entrée Radiotext %1</translation>
    </message>
    <message>
        <source>Traffic announcement</source>
        <translation>Annonce trafic</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>Horloge</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Comparaison</translation>
    </message>
    <message>
        <source>0 None</source>
        <translation>0 Aucun</translation>
    </message>
    <message>
        <source>1 News</source>
        <translation>1 Informations</translation>
    </message>
    <message>
        <source>2 Affairs</source>
        <translation>2 Actualités</translation>
    </message>
    <message>
        <source>3 Information</source>
        <translation>3 Services</translation>
    </message>
    <message>
        <source>4 Sport</source>
        <translation>4 Sport</translation>
    </message>
    <message>
        <source>5 Education</source>
        <translation>5 Éducation</translation>
    </message>
    <message>
        <source>6 Drama</source>
        <translation>6 Fiction</translation>
    </message>
    <message>
        <source>7 Culture</source>
        <translation>7 Culture</translation>
    </message>
    <message>
        <source>8 Science</source>
        <translation>8 Sciences</translation>
    </message>
    <message>
        <source>9 Varied</source>
        <translation>9 Divers</translation>
    </message>
    <message>
        <source>10 Pop Music</source>
        <translation>10 Pop</translation>
    </message>
    <message>
        <source>11 Rock Music</source>
        <translation>11 Rock</translation>
    </message>
    <message>
        <source>12 Easy Music</source>
        <translation>12 Variétés</translation>
    </message>
    <message>
        <source>13 Light Music</source>
        <translation>13 Classique léger</translation>
    </message>
    <message>
        <source>14 Classics</source>
        <translation>14 Classique</translation>
    </message>
    <message>
        <source>15 Other Music</source>
        <translation>15 Autres musiques</translation>
    </message>
    <message>
        <source>16 Weather</source>
        <translation>16 Météo</translation>
    </message>
    <message>
        <source>17 Finance</source>
        <translation>17 Économie</translation>
    </message>
    <message>
        <source>18 Children</source>
        <translation>18 Enfants</translation>
    </message>
    <message>
        <source>19 Social</source>
        <translation>19 Société</translation>
    </message>
    <message>
        <source>20 Religion</source>
        <translation>20 Religion</translation>
    </message>
    <message>
        <source>21 Phone In</source>
        <translation>21 Ligne ouverte</translation>
    </message>
    <message>
        <source>22 Travel</source>
        <translation>22 Voyages</translation>
    </message>
    <message>
        <source>23 Leisure</source>
        <translation>23 Loisirs</translation>
    </message>
    <message>
        <source>24 Jazz</source>
        <translation>24 Jazz</translation>
    </message>
    <message>
        <source>25 Country</source>
        <translation>25 Country</translation>
    </message>
    <message>
        <source>26 National</source>
        <translation>26 Nationale</translation>
    </message>
    <message>
        <source>27 Oldies</source>
        <translation>27 Rétro</translation>
    </message>
    <message>
        <source>28 Folk</source>
        <translation>28 Folklore</translation>
    </message>
    <message>
        <source>29 Documentary</source>
        <translation>29 Documentaire</translation>
    </message>
    <message>
        <source>30 Test</source>
        <translation>30 Test alarme</translation>
    </message>
    <message>
        <source>31 Alarm</source>
        <translation>31 Alarme</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Musique</translation>
    </message>
    <message>
        <source>Speech</source>
        <translation>Parole</translation>
    </message>
    <message>
        <source>PSN</source>
        <translation>PSN</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Programmation</translation>
    </message>
</context>
<context>
    <name>corvex::CoreTexts</name>
    <message>
        <source>Unable to open Communications Port

Possible causes :
Incorrect comm port selection
Port already opened by another application</source>
        <translation>Impossible d&apos;ouvrir le port de communication

Causes possibles :
Mauvais choix de port
Port déjà ouvert par une autre application</translation>
    </message>
    <message>
        <source>Unable to close Communications Port</source>
        <translation>Impossible de fermer le port de communication</translation>
    </message>
    <message>
        <source>Unable to communicate with Tesselink

Possible causes :
Power supply is off
Serial cable not connected
Incorrect baud rate selection</source>
        <translation>Impossible de communiquer avec le Tesselink

Causes possibles :
Alimentation coupée
Câble série non branché
Mauvais choix de débit en bauds</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Prêt</translation>
    </message>
    <message>
        <source>Working </source>
        <translation>En cours </translation>
    </message>
    <message>
        <source>Please enter text to insert.</source>
        <translation>Saisissez le texte à insérer.</translation>
    </message>
    <message>
        <source>Please enter scrolling text to insert.</source>
        <translation>Saisissez le texte défilant à insérer.</translation>
    </message>
    <message>
        <source>Maximum text length is 400.</source>
        <translation>Le texte compte au plus 400 caractères.</translation>
    </message>
    <message>
        <source>Velmora Corvex Files (*.cvx)</source>
        <translation>Fichiers Velmora Corvex (*.cvx)</translation>
    </message>
    <message>
        <source>Unable to start Web browser !</source>
        <translation>Impossible de lancer le navigateur Web !</translation>
    </message>
    <message>
        <source>Unable to start email client!</source>
        <translation>Impossible de lancer le client de messagerie !</translation>
    </message>
    <message>
        <source>The text cannot contain a double quote (&quot;), because a settings file cannot store it.</source>
        <translation>Le texte ne peut pas contenir de guillemet droit (&quot;), car un fichier de réglages ne peut pas le stocker.</translation>
    </message>
    <message>
        <source>The text cannot contain a line break, because a settings file cannot store it.</source>
        <translation>Le texte ne peut pas contenir de saut de ligne, car un fichier de réglages ne peut pas le stocker.</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>Le fichier ne peut pas être lu.</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>Le fichier n&apos;existe pas.</translation>
    </message>
    <message>
        <source>This is a folder, not a settings file.</source>
        <translation>C&apos;est un dossier, pas un fichier de réglages.</translation>
    </message>
    <message>
        <source>This is not a regular file.</source>
        <translation>Ce n&apos;est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>The file is write-protected.</source>
        <translation>Le fichier est protégé en écriture.</translation>
    </message>
    <message>
        <source>The PI code must be four hexadecimal digits (0-9, A-F).</source>
        <translation>Le code PI doit compter quatre chiffres hexadécimaux (0-9, A-F).</translation>
    </message>
    <message>
        <source>The Program Type must be one of the entries 0 to 31.</source>
        <translation>Le type de programme doit être l&apos;une des entrées 0 à 31.</translation>
    </message>
    <message>
        <source>The RDS time and date cannot be sent: the time must be hh:mm and the date DD/MM/YY.</source>
        <translation>L&apos;heure et la date RDS ne peuvent pas être envoyées : l&apos;heure doit être hh:mm et la date JJ/MM/AA.</translation>
    </message>
    <message>
        <source>The RadioText entry must be 1 to 50.</source>
        <translation>L&apos;entrée RadioText doit être de 1 à 50.</translation>
    </message>
</context>
<context>
    <name>corvex::EditSteps</name>
    <message>
        <source>field edit</source>
        <translation>saisie de champ</translation>
    </message>
    <message>
        <source>change</source>
        <translation>modification</translation>
    </message>
    <message>
        <source>Read All</source>
        <translation>Tout lire</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacement</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Synchronisation</translation>
    </message>
    <message>
        <source>clock change</source>
        <translation>modification de l&apos;heure</translation>
    </message>
    <message>
        <source>cell edit</source>
        <translation>saisie de cellule</translation>
    </message>
    <message>
        <source>loop delay change</source>
        <translation>modification de la durée d&apos;affichage</translation>
    </message>
    <message>
        <source>Insert Text</source>
        <translation>Insérer un texte</translation>
    </message>
    <message>
        <source>Scrolling Text</source>
        <translation>Texte défilant</translation>
    </message>
    <message>
        <source>schedule choice</source>
        <translation>choix de programmation</translation>
    </message>
</context>
<context>
    <name>corvex::FindEncoderDialog</name>
    <message>
        <source>Find Encoder</source>
        <translation>Rechercher le codeur</translation>
    </message>
    <message>
        <source>Start looks for the encoder on each port below, at %1 baud in this order, with the link check and the connect alone. A port that another program or a station service holds is left alone.</source>
        <translation>Démarrer cherche le codeur sur chaque port ci-dessous, à %1 bauds dans cet ordre, avec le seul test de liaison et la connexion. Un port tenu par un autre programme ou par un service de station n&apos;est pas touché.</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>This computer reports no serial port.</source>
        <translation>Cet ordinateur ne signale aucun port série.</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Démarrer</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>A&amp;rrêter</translation>
    </message>
    <message>
        <source>&amp;Use</source>
        <translation>&amp;Utiliser</translation>
    </message>
    <message>
        <source>Choose the selected encoder&apos;s port and baud rate</source>
        <translation>Choisir le port et le débit du codeur sélectionné</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>waiting</source>
        <translation>en attente</translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>Recherche…</translation>
    </message>
    <message>
        <source>trying %1 baud…</source>
        <translation>essai à %1 bauds…</translation>
    </message>
    <message>
        <source>Stopped before an encoder answered.</source>
        <translation>Arrêté avant qu&apos;un codeur réponde.</translation>
    </message>
    <message>
        <source>No encoder answered on these ports.</source>
        <translation>Aucun codeur n&apos;a répondu sur ces ports.</translation>
    </message>
    <message>
        <source>process %1</source>
        <translation>processus %1</translation>
    </message>
    <message>
        <source>found at %1 baud</source>
        <translation>trouvé à %1 bauds</translation>
    </message>
    <message>
        <source>answers at %1 baud but refuses the connect code</source>
        <translation>répond à %1 bauds mais refuse le code de connexion</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>aucune réponse</translation>
    </message>
    <message>
        <source>not opened (%1)</source>
        <translation>non ouvert (%1)</translation>
    </message>
    <message>
        <source>held by %1, not probed</source>
        <translation>tenu par %1, non sondé</translation>
    </message>
    <message>
        <source>owned by the station service %1, not probed</source>
        <translation>appartient au service de station %1, non sondé</translation>
    </message>
    <message>
        <source>owned by the station service %1, not probed; use %2</source>
        <translation>appartient au service de station %1, non sondé ; utilisez %2</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>arrêté</translation>
    </message>
    <message>
        <source>Found: %1 at %2 baud</source>
        <translation>Trouvé : %1 à %2 bauds</translation>
    </message>
    <message>
        <source>Found: %1 at %2 baud — %3</source>
        <translation>Trouvé : %1 à %2 bauds — %3</translation>
    </message>
</context>
<context>
    <name>corvex::GridTexts</name>
    <message>
        <source>Num</source>
        <translation>N°</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Temps</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Actif</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
</context>
<context>
    <name>corvex::LanguageMenu</name>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Langue</translation>
    </message>
    <message>
        <source>System (%1)</source>
        <translation>Système (%1)</translation>
    </message>
    <message>
        <source>The window speaks %1 from the next start of Velmora Corvex.</source>
        <translation>La fenêtre parlera %1 au prochain démarrage de Velmora Corvex.</translation>
    </message>
</context>
<context>
    <name>corvex::LineMonitor</name>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>Dir</source>
        <translation>Sens</translation>
    </message>
    <message>
        <source>Bytes (hex)</source>
        <translation>Octets (hex)</translation>
    </message>
    <message>
        <source>Meaning</source>
        <translation>Signification</translation>
    </message>
    <message>
        <source>Fault</source>
        <translation>Défaut</translation>
    </message>
    <message>
        <source>Line Monitor</source>
        <translation>Moniteur de ligne</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>Cle&amp;ar</source>
        <translation>Vide&amp;r</translation>
    </message>
    <message>
        <source>Save as &amp;Text...</source>
        <translation>Enregistrer en &amp;texte...</translation>
    </message>
    <message>
        <source>Save as CSV...</source>
        <translation>Enregistrer en CSV...</translation>
    </message>
    <message>
        <source>paused — newest row ↓</source>
        <translation>en pause — ligne la plus récente ↓</translation>
    </message>
    <message>
        <source>Back to the newest row, following the new ones again</source>
        <translation>Retour à la ligne la plus récente ; les nouvelles sont de nouveau suivies</translation>
    </message>
    <message>
        <source>&amp;Line Monitor</source>
        <translation>&amp;Moniteur de ligne</translation>
    </message>
    <message numerus="yes">
        <source>%n lines</source>
        <translation>
            <numerusform>%n ligne</numerusform>
            <numerusform>%n lignes</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, the service&apos;s line not watched: %2</source>
        <translation>%1, ligne du service non surveillée : %2</translation>
    </message>
    <message>
        <source>%1, paused: %2 new</source>
        <translation>%1, en pause : %2 nouvelles</translation>
    </message>
    <message>
        <source>Res&amp;ume</source>
        <translation>Re&amp;prendre</translation>
    </message>
    <message>
        <source>Unable to save the line monitor to %1: %2</source>
        <translation>Impossible d&apos;enregistrer le moniteur de ligne dans %1 : %2</translation>
    </message>
    <message>
        <source>Save the Line Monitor as CSV</source>
        <translation>Enregistrer le moniteur de ligne en CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>Fichiers CSV (*.csv);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Save the Line Monitor as Text</source>
        <translation>Enregistrer le moniteur de ligne en texte</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <translation>Fichiers texte (*.txt);;Tous les fichiers (*)</translation>
    </message>
</context>
<context>
    <name>corvex::MainWindow</name>
    <message>
        <source>Receiver Preview</source>
        <translation>Aperçu récepteur</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Stop after the exchange in flight (Esc)</source>
        <translation>Arrêter après l&apos;échange en cours (Échap)</translation>
    </message>
    <message>
        <source>closing</source>
        <extracomment>Completes &quot;Save them before %2?&quot;</extracomment>
        <translation>de fermer</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Annuler : %1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rétablir</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Rétablir : %1</translation>
    </message>
    <message>
        <source>opening another file</source>
        <extracomment>Completes &quot;Save them before %2?&quot;</extracomment>
        <translation>d&apos;ouvrir un autre fichier</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sans titre</translation>
    </message>
    <message>
        <source>The settings in &quot;%1&quot; have changed.

Save them before %2?</source>
        <translation>Les réglages de « %1 » ont changé.

Les enregistrer avant %2 ?</translation>
    </message>
    <message>
        <source>Reading from the encoder replaces edits that were neither sent nor saved:
%1

Read anyway?</source>
        <translation>La lecture depuis le codeur remplace des modifications ni envoyées ni enregistrées :
%1

Lire quand même ?</translation>
    </message>
    <message>
        <source>&amp;Read Anyway</source>
        <translation>&amp;Lire quand même</translation>
    </message>
    <message>
        <source>&amp;Send Anyway</source>
        <translation>&amp;Envoyer quand même</translation>
    </message>
    <message>
        <source>Find Encoder...</source>
        <translation>Rechercher le codeur...</translation>
    </message>
    <message>
        <source>No port chosen yet: %1</source>
        <translation>Aucun port choisi : %1</translation>
    </message>
    <message>
        <source>%1: no such device. %2</source>
        <translation>%1 : appareil inexistant. %2</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nouveau</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Ouvrir</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; no longer exists. It has been taken off the recent files.</source>
        <translation>Le fichier « %1 » n&apos;existe plus. Il a été retiré des fichiers récents.</translation>
    </message>
    <message>
        <source>Save &amp;As</source>
        <translation>Enregistrer &amp;sous</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Édition</translation>
    </message>
    <message>
        <source>&amp;Connection</source>
        <translation>&amp;Connexion</translation>
    </message>
    <message>
        <source>&amp;Read All</source>
        <translation>&amp;Tout lire</translation>
    </message>
    <message>
        <source>&amp;Send All</source>
        <translation>Tout &amp;envoyer</translation>
    </message>
    <message>
        <source>Send &amp;Changes</source>
        <translation>Envoyer les &amp;modifications</translation>
    </message>
    <message>
        <source>Co&amp;mpare with Encoder</source>
        <translation>&amp;Comparer avec le codeur</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>Windows-1252 (as typed)</source>
        <translation>Windows-1252 (tel que saisi)</translation>
    </message>
    <message>
        <source>RDS character set</source>
        <translation>Jeu de caractères RDS</translation>
    </message>
    <message>
        <source>&amp;Find Encoder...</source>
        <translation>&amp;Rechercher le codeur...</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>Afficha&amp;ge</translation>
    </message>
    <message>
        <source>&amp;Receiver Preview</source>
        <translation>&amp;Aperçu récepteur</translation>
    </message>
    <message>
        <source>Status &amp;History</source>
        <translation>&amp;Historique d&apos;état</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>Velmora &amp;Website</source>
        <translation>Site &amp;Web Velmora</translation>
    </message>
    <message>
        <source>Velmora &amp;Email</source>
        <translation>&amp;E-mail Velmora</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>starting new settings</source>
        <extracomment>Completes &quot;Save them before %2?&quot;</extracomment>
        <translation>de commencer de nouveaux réglages</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Envoyer</translation>
    </message>
    <message>
        <source>Verification: every %1, no pass yet</source>
        <translation>Vérification : toutes les %1, aucun passage encore</translation>
    </message>
    <message>
        <source>Verification: every %1, last %2: %3</source>
        <translation>Vérification : toutes les %1, dernière %2 : %3</translation>
    </message>
    <message>
        <source>Verification: off</source>
        <translation>Vérification : désactivée</translation>
    </message>
    <message>
        <source>%1: the encoder holds &quot;%2&quot;, the record says &quot;%3&quot;</source>
        <translation>%1 : le codeur contient « %2 », le registre indique « %3 »</translation>
    </message>
    <message>
        <source>Encoder memory was reset</source>
        <translation>La mémoire du codeur a été réinitialisée</translation>
    </message>
    <message>
        <source>Encoder differs from the record: 1 item</source>
        <translation>Le codeur diffère du registre : 1 élément</translation>
    </message>
    <message numerus="yes">
        <source>Encoder differs from the record: %n items</source>
        <translation>
            <numerusform>Le codeur diffère du registre : %n élément</numerusform>
            <numerusform>Le codeur diffère du registre : %n éléments</numerusform>
        </translation>
    </message>
    <message>
        <source>Verification failed</source>
        <translation>Échec de la vérification</translation>
    </message>
    <message>
        <source>Record %1</source>
        <translation>Registre %1</translation>
    </message>
    <message>
        <source>Record confirmed %1</source>
        <translation>Registre confirmé %1</translation>
    </message>
    <message>
        <source> (and %1 more)</source>
        <translation> (et %1 de plus)</translation>
    </message>
    <message>
        <source>Cancel the exchange with the encoder</source>
        <translation>Annuler l&apos;échange avec le codeur</translation>
    </message>
    <message>
        <source>&amp;Manual</source>
        <translation>&amp;Manuel</translation>
    </message>
    <message>
        <source>Manual for This &amp;Tab</source>
        <translation>Manuel de cet &amp;onglet</translation>
    </message>
    <message>
        <source>&amp;Keyboard Shortcuts</source>
        <translation>&amp;Raccourcis clavier</translation>
    </message>
</context>
<context>
    <name>corvex::ManualHelp</name>
    <message>
        <source>The manual was not found. It was looked for in:</source>
        <translation>Le manuel est introuvable. Il a été cherché dans :</translation>
    </message>
</context>
<context>
    <name>corvex::NetworkPortDialog</name>
    <message>
        <source>Network Port</source>
        <translation>Port réseau</translation>
    </message>
    <message>
        <source>device server name or address</source>
        <translation>nom ou adresse du serveur de ports</translation>
    </message>
    <message>
        <source>A serial device server in raw TCP mode. Raw TCP carries no authentication: use it on the station&apos;s private network or through a VPN.</source>
        <translation>Un serveur de ports série en mode TCP brut. Le TCP brut n&apos;a pas d&apos;authentification : utilisez-le sur le réseau privé de la station ou à travers un VPN.</translation>
    </message>
    <message>
        <source>&amp;Host:</source>
        <translation>&amp;Hôte :</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Port :</translation>
    </message>
</context>
<context>
    <name>corvex::PortMenu</name>
    <message>
        <source>&amp;Network Port...</source>
        <translation>&amp;Port réseau...</translation>
    </message>
    <message>
        <source>Station &amp;Service...</source>
        <translation>&amp;Service de station...</translation>
    </message>
    <message>
        <source> (no such device)</source>
        <translation> (appareil inexistant)</translation>
    </message>
    <message>
        <source>Station &amp;Service (%1)...</source>
        <translation>&amp;Service de station (%1)...</translation>
    </message>
    <message>
        <source>&amp;Network Port (%1)...</source>
        <translation>&amp;Port réseau (%1)...</translation>
    </message>
</context>
<context>
    <name>corvex::PsnTab</name>
    <message>
        <source>The segment&apos;s place in its column: under &quot;11-20&quot;, 3 is segment 13</source>
        <translation>Place du segment dans sa colonne : sous « 11-20 », 3 est le segment 13</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Page %1</translation>
    </message>
    <message>
        <source>Insert Text</source>
        <translation>Insérer un texte</translation>
    </message>
    <message>
        <source>Scrolling Text</source>
        <translation>Texte défilant</translation>
    </message>
    <message>
        <source>Make Active</source>
        <translation>Activer</translation>
    </message>
    <message>
        <source>&amp;Read</source>
        <translation>&amp;Lire</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>En&amp;voyer</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>&amp;Effacer</translation>
    </message>
    <message>
        <source>Loop delay of the selected page</source>
        <translation>Durée d&apos;affichage de la page choisie</translation>
    </message>
    <message>
        <source>Loop &amp;delay</source>
        <translation>&amp;Durée</translation>
    </message>
    <message>
        <source>secs</source>
        <translation>s</translation>
    </message>
</context>
<context>
    <name>corvex::QtUi</name>
    <message>
        <source>Error saving file %1
%2</source>
        <translation>Erreur à l&apos;enregistrement du fichier %1
%2</translation>
    </message>
    <message>
        <source>Error opening file %1
%2</source>
        <translation>Erreur à l&apos;ouverture du fichier %1
%2</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Not allowed: %1</source>
        <translation>Non autorisé : %1</translation>
    </message>
</context>
<context>
    <name>corvex::RadioMarks</name>
    <message>
        <source>A radio shows: %1</source>
        <translation>Un récepteur affiche : %1</translation>
    </message>
</context>
<context>
    <name>corvex::RadioTextTab</name>
    <message>
        <source>Enable</source>
        <translation>Activer</translation>
    </message>
    <message>
        <source>&amp;Read</source>
        <translation>&amp;Lire</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>En&amp;voyer</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>&amp;Effacer</translation>
    </message>
    <message>
        <source>Send This Entry</source>
        <translation>Envoyer cette entrée</translation>
    </message>
    <message>
        <source>Read This Entry</source>
        <translation>Lire cette entrée</translation>
    </message>
</context>
<context>
    <name>corvex::RadioTextUse</name>
    <message>
        <source>Not broadcast: the entry has no Time, so it goes out as not in use.</source>
        <translation>Non diffusé : l&apos;entrée n&apos;a pas de durée ; elle part comme inutilisée.</translation>
    </message>
    <message>
        <source>Not broadcast: Time %1 marks the entry as not in use.</source>
        <translation>Non diffusé : la durée %1 marque l&apos;entrée comme inutilisée.</translation>
    </message>
    <message>
        <source>Not broadcast: Time &quot;%1&quot; is not a number from 1 to 99, so the entry goes out as not in use.</source>
        <translation>Non diffusé : la durée « %1 » n&apos;est pas un nombre de 1 à 99 ; l&apos;entrée part comme inutilisée.</translation>
    </message>
</context>
<context>
    <name>corvex::ReceiverPreview</name>
    <message>
        <source>schedule</source>
        <translation>programmation</translation>
    </message>
    <message>
        <source>made active</source>
        <translation>activée</translation>
    </message>
    <message>
        <source>no schedule, none made active</source>
        <translation>ni programmation, ni page activée</translation>
    </message>
    <message>
        <source>%1: not known; the encoder has not confirmed it since the port was chosen or the settings were opened</source>
        <translation>%1 : inconnu ; le codeur ne l&apos;a pas confirmé depuis le choix du port ou l&apos;ouverture des réglages</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Musique</translation>
    </message>
    <message>
        <source>Speech</source>
        <translation>Parole</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Show the next segment or RadioText entry now</source>
        <translation>Afficher maintenant le segment ou l&apos;entrée RadioText suivants</translation>
    </message>
    <message>
        <source>RBDS programme types</source>
        <translation>Types PTY RBDS</translation>
    </message>
    <message>
        <source>The programme type names of North American (RBDS) radios</source>
        <translation>Les noms de types de programme des récepteurs nord-américains (RBDS)</translation>
    </message>
    <message>
        <source>On air:</source>
        <translation>À l&apos;antenne :</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Segment %1</source>
        <translation>Segment %1</translation>
    </message>
    <message>
        <source>Radiotext entry %1</source>
        <translation>Entrée Radiotext %1</translation>
    </message>
    <message>
        <source>Page %1 (%2)</source>
        <translation>Page %1 (%2)</translation>
    </message>
    <message>
        <source>Nothing to warn of.</source>
        <translation>Aucun avertissement.</translation>
    </message>
    <message>
        <source>%1 %2:00</source>
        <translation>%1 %2:00</translation>
    </message>
    <message>
        <source>&quot;%1&quot;</source>
        <translation>« %1 »</translation>
    </message>
    <message>
        <source>Schedule %1: page %2 has no segment in use</source>
        <translation>Programmation %1 : la page %2 n&apos;a aucun segment utilisé</translation>
    </message>
    <message>
        <source>Radiotext entry %1: %2 has time %3, not broadcast</source>
        <translation>Entrée Radiotext %1 : %2 a la durée %3, non diffusé</translation>
    </message>
    <message>
        <source>Radiotext entry %1: %2 has time that is not a number: %3, not broadcast</source>
        <translation>Entrée Radiotext %1 : %2 a une durée qui n&apos;est pas un nombre : %3, non diffusé</translation>
    </message>
    <message>
        <source>PSN page %1: on air now (%2) with an empty PS</source>
        <translation>PSN page %1 : à l&apos;antenne maintenant (%2) avec un PS vide</translation>
    </message>
    <message numerus="yes">
        <source>PSN page %1: %n segments change every %2 s; a loop delay of %3 s or more is easier to read on a radio</source>
        <translation>
            <numerusform>PSN page %1 : %n segment change toutes les %2 s ; une durée de %3 s ou plus se lit mieux sur un récepteur</numerusform>
            <numerusform>PSN page %1 : %n segments changent toutes les %2 s ; une durée de %3 s ou plus se lit mieux sur un récepteur</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>corvex::RecentFilesMenu</name>
    <message>
        <source>Open &amp;Recent</source>
        <translation>Fichiers &amp;récents</translation>
    </message>
    <message>
        <source>&amp;Clear Recent</source>
        <translation>&amp;Vider la liste</translation>
    </message>
</context>
<context>
    <name>corvex::ScheduleTab</name>
    <message>
        <source>&amp;Read</source>
        <translation>&amp;Lire</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>En&amp;voyer</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>&amp;Effacer</translation>
    </message>
</context>
<context>
    <name>corvex::ShortcutsDialog</name>
    <message>
        <source>%1 tab</source>
        <comment>a group of the list: the controls of a main tab</comment>
        <translation>Onglet %1</translation>
    </message>
    <message>
        <source>Window</source>
        <comment>a group of the list: keys of the window itself</comment>
        <translation>Fenêtre</translation>
    </message>
    <message>
        <source>%1 menu</source>
        <comment>a group of the list: a menu&apos;s entries; %1 is its path</comment>
        <translation>Menu %1</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Raccourcis clavier</translation>
    </message>
    <message>
        <source>Entry or control</source>
        <translation>Entrée ou contrôle</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Raccourci</translation>
    </message>
    <message>
        <source>Mnemonic</source>
        <translation>Touche d&apos;accès</translation>
    </message>
</context>
<context>
    <name>corvex::StationServiceDialog</name>
    <message>
        <source>the socket path is missing</source>
        <translation>le chemin du socket manque</translation>
    </message>
    <message>
        <source>the socket path must start with /</source>
        <translation>le chemin du socket doit commencer par /</translation>
    </message>
    <message>
        <source>the socket&apos;s name is missing</source>
        <translation>le nom du socket manque</translation>
    </message>
    <message>
        <source>&amp;Local socket</source>
        <translation>Socket &amp;local</translation>
    </message>
    <message>
        <source>&amp;Remote station</source>
        <translation>Station &amp;distante</translation>
    </message>
    <message>
        <source>Station Service</source>
        <translation>Service de station</translation>
    </message>
    <message>
        <source>the system&apos;s authorities</source>
        <translation>les autorités du système</translation>
    </message>
    <message>
        <source>The station service (corvexd) that owns the encoder&apos;s line. The window takes its turn there, and its character set, port and baud rate are the service&apos;s. A remote station is reached over TLS with a token: give the file that holds it; the token itself is not kept here.</source>
        <translation>Le service de station (corvexd) qui détient la ligne du codeur. La fenêtre y attend son tour ; jeu de caractères, port et débit sont ceux du service. Une station distante est jointe par TLS avec un jeton : indiquez le fichier qui le contient ; le jeton lui-même n&apos;est pas conservé ici.</translation>
    </message>
    <message>
        <source>&amp;Socket:</source>
        <translation>&amp;Socket :</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Parcourir...</translation>
    </message>
    <message>
        <source>Bro&amp;wse...</source>
        <translation>Pa&amp;rcourir...</translation>
    </message>
    <message>
        <source>&amp;Host:</source>
        <translation>&amp;Hôte :</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>Por&amp;t :</translation>
    </message>
    <message>
        <source>&amp;Token file:</source>
        <translation>Fichier de &amp;jeton :</translation>
    </message>
    <message>
        <source>&amp;CA file:</source>
        <translation>Fichier &amp;CA :</translation>
    </message>
    <message>
        <source>Ca&amp;ncel</source>
        <translation>A&amp;nnuler</translation>
    </message>
    <message>
        <source>Token File</source>
        <translation>Fichier de jeton</translation>
    </message>
    <message>
        <source>CA File</source>
        <translation>Fichier CA</translation>
    </message>
    <message>
        <source>the host is missing</source>
        <translation>l&apos;hôte manque</translation>
    </message>
    <message>
        <source>the port is missing</source>
        <translation>le port manque</translation>
    </message>
    <message>
        <source>the token file is missing</source>
        <translation>le fichier de jeton manque</translation>
    </message>
    <message>
        <source>the token file cannot be read</source>
        <translation>le fichier de jeton ne peut pas être lu</translation>
    </message>
    <message>
        <source>the CA file cannot be read</source>
        <translation>le fichier CA ne peut pas être lu</translation>
    </message>
</context>
<context>
    <name>corvex::StatusHistory</name>
    <message>
        <source>Status History</source>
        <translation>Historique d&apos;état</translation>
    </message>
</context>
<context>
    <name>corvex::StatusTexts</name>
    <message>
        <source>Traffic announcement</source>
        <translation>Annonce trafic</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>Horloge</translation>
    </message>
    <message>
        <source>Radiotext</source>
        <translation>Radiotext</translation>
    </message>
    <message>
        <source>page %1</source>
        <translation>page %1</translation>
    </message>
    <message>
        <source>entry</source>
        <translation>entrée</translation>
    </message>
    <message>
        <source>tab</source>
        <translation>onglet</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>PSN page 1</source>
        <translation>PSN page 1</translation>
    </message>
    <message>
        <source>PSN pages 1%1%2</source>
        <translation>PSN pages 1%1%2</translation>
    </message>
    <message>
        <source>Schedule %1</source>
        <translation>Programmation %1</translation>
    </message>
    <message>
        <source>Schedule %1%2%3</source>
        <translation>Programmation %1%2%3</translation>
    </message>
    <message>
        <source>nothing read, all kept as it was</source>
        <translation>rien lu, tout reste inchangé</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 et %2</translation>
    </message>
    <message>
        <source>%1 read, the rest kept as it was</source>
        <translation>%1 lu, le reste inchangé</translation>
    </message>
    <message>
        <source> (Edit → Undo Read All goes back)</source>
        <translation> (Édition → Annuler : Tout lire revient en arrière)</translation>
    </message>
    <message>
        <source> %1 baud</source>
        <translation> %1 bauds</translation>
    </message>
    <message>
        <source> (operator token)</source>
        <translation> (jeton opérateur)</translation>
    </message>
    <message>
        <source> (monitor token)</source>
        <translation> (jeton observateur)</translation>
    </message>
    <message>
        <source>, %1 baud</source>
        <translation>, %1 bauds</translation>
    </message>
    <message>
        <source>Waiting for the line: %1 is sending (%2 ahead)</source>
        <translation>En attente de la ligne : %1 envoie (%2 avant)</translation>
    </message>
    <message>
        <source>%1 %2 of %3: %4</source>
        <translation>%1 %2 sur %3 : %4</translation>
    </message>
    <message>
        <source>%1 done %2</source>
        <translation>%1 terminé %2</translation>
    </message>
    <message>
        <source>%1 cancelled at %2</source>
        <translation>%1 annulé à %2</translation>
    </message>
    <message>
        <source>%1 stopped at %2</source>
        <translation>%1 arrêté à %2</translation>
    </message>
    <message>
        <source>%1 refused</source>
        <translation>%1 refusé</translation>
    </message>
    <message>
        <source>%1 cancelled</source>
        <translation>%1 annulé</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 échoué</translation>
    </message>
    <message>
        <source>%1 cancelled, %2 kept as it was</source>
        <translation>%1 annulé, %2 inchangé</translation>
    </message>
    <message>
        <source>%1 failed, %2 kept as it was</source>
        <translation>%1 échoué, %2 inchangé</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n items sent (TA aside)</source>
        <translation>
            <numerusform>%1 élément envoyé sur %n (hors TA)</numerusform>
            <numerusform>%1 éléments envoyés sur %n (hors TA)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Nothing is known about what the encoder holds: Send Changes will send all %n items (TA aside). Send them?</source>
        <translation>
            <numerusform>Le contenu du codeur est inconnu : Envoyer les modifications enverra %n élément (hors TA). Envoyer ?</numerusform>
            <numerusform>Le contenu du codeur est inconnu : Envoyer les modifications enverra les %n éléments (hors TA). Les envoyer ?</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 changed: TA, clock and RadioText not known, %2:%3</source>
        <translation>%1 changé : TA, horloge et RadioText inconnus, %2:%3</translation>
    </message>
    <message>
        <source>Another port, baud rate or character set may reach another encoder: a read or send that carries the switches shows them again</source>
        <translation>Un autre port, débit ou jeu de caractères peut joindre un autre codeur : une lecture ou un envoi qui porte les commutateurs les affiche de nouveau</translation>
    </message>
    <message>
        <source>%1 on, %2:%3</source>
        <translation>%1 activé, %2:%3</translation>
    </message>
    <message>
        <source>%1 off, %2:%3</source>
        <translation>%1 désactivé, %2:%3</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Baud rate</source>
        <translation>Débit</translation>
    </message>
    <message>
        <source>Network port</source>
        <translation>Port réseau</translation>
    </message>
    <message>
        <source>Character set</source>
        <translation>Jeu de caractères</translation>
    </message>
</context>
<context>
    <name>corvex::SwitchMarks</name>
    <message>
        <source>The encoder&apos;s state is not known until a read or send</source>
        <translation>L&apos;état du codeur est inconnu jusqu&apos;à une lecture ou un envoi</translation>
    </message>
    <message>
        <source>The encoder confirmed: on</source>
        <translation>Confirmé par le codeur : activé</translation>
    </message>
    <message>
        <source>The encoder confirmed: off</source>
        <translation>Confirmé par le codeur : désactivé</translation>
    </message>
</context>
<context>
    <name>corvex::TextInputDialog</name>
    <message>
        <source> — %1 too many</source>
        <translation> — %1 de trop</translation>
    </message>
</context>
<context>
    <name>corvex::WeekLegend</name>
    <message>
        <source>The slot is enabled: the schedule plays its page</source>
        <translation>L&apos;heure est active : la programmation diffuse sa page</translation>
    </message>
    <message>
        <source>scheduled</source>
        <translation>programmé</translation>
    </message>
    <message>
        <source>The slot is not enabled: the page made active plays, else page 1</source>
        <translation>L&apos;heure n&apos;est pas active : la page activée passe, sinon la page 1</translation>
    </message>
    <message>
        <source>not enabled: fallback page</source>
        <translation>inactive : page de repli</translation>
    </message>
    <message>
        <source>The hour of the PC&apos;s clock</source>
        <translation>L&apos;heure de l&apos;horloge du PC</translation>
    </message>
    <message>
        <source>now</source>
        <translation>maintenant</translation>
    </message>
    <message>
        <source>pages</source>
        <translation>pages</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Page %1</translation>
    </message>
</context>
<context>
    <name>corvex::WeekMap</name>
    <message>
        <source>schedule</source>
        <translation>programmation</translation>
    </message>
    <message>
        <source>slot not enabled: the page made active</source>
        <translation>heure inactive : la page activée</translation>
    </message>
    <message>
        <source>slot not enabled: page 1</source>
        <translation>heure inactive : page 1</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Lun</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Mar</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Mer</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Jeu</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Ven</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Sam</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Dim</translation>
    </message>
    <message>
        <source>%1 %2:00</source>
        <translation>%1 %2:00</translation>
    </message>
    <message>
        <source>%1: page %2 (%3)</source>
        <translation>%1 : page %2 (%3)</translation>
    </message>
</context>
<context>
    <name>corvex::WeekView</name>
    <message>
        <source>On air now: page %1 all week</source>
        <translation>À l&apos;antenne : page %1 toute la semaine</translation>
    </message>
    <message>
        <source>On air now: page %1 until %2, then page %3</source>
        <translation>À l&apos;antenne : page %1 jusqu&apos;à %2, puis page %3</translation>
    </message>
    <message>
        <source>On air now: page %1 until %2 %3, then page %4</source>
        <translation>À l&apos;antenne : page %1 jusqu&apos;à %2 %3, puis page %4</translation>
    </message>
</context>
</TS>
