<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>corvex::AboutDialog</name>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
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
        <translation>Copyright © Velmora. Freie Software unter der GNU General Public License, Version 3 oder (nach Ihrer Wahl) jeder späteren Version (GPL-3.0-or-later); ohne jede Gewährleistung.</translation>
    </message>
    <message>
        <source>Prepares the RDS data of a Tesselink encoder (identification, programme type, traffic flags, alternative frequencies, clock time, PS pages, RadioText and the weekly schedule) and exchanges it with the encoder over a serial line.</source>
        <translation>Bereitet die RDS-Daten eines Tesselink-Encoders vor (Kennung, Programmart, Verkehrsfunk-Kennungen, Alternativfrequenzen, Uhrzeit, PS-Seiten, RadioText und Wochenplan) und tauscht sie über eine serielle Leitung mit dem Encoder aus.</translation>
    </message>
</context>
<context>
    <name>corvex::AfCheck</name>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>Not broadcast: %1 MHz is outside %2 to %3 MHz; it goes out as 0 (no frequency).</source>
        <translation>Wird nicht gesendet: %1 MHz liegt außerhalb von %2 bis %3 MHz; geht als 0 (keine Frequenz) hinaus.</translation>
    </message>
    <message>
        <source>Not broadcast: &quot;%1&quot; is not a frequency; it goes out as 0 (no frequency).</source>
        <translation>Wird nicht gesendet: „%1“ ist keine Frequenz; geht als 0 (keine Frequenz) hinaus.</translation>
    </message>
    <message>
        <source>Goes out as %1 MHz, the nearest 0.1 MHz step.</source>
        <translation>Geht als %1 MHz hinaus, der nächste 0,1-MHz-Schritt.</translation>
    </message>
    <message>
        <source>AF %1</source>
        <translation>AF %1</translation>
    </message>
    <message>
        <source>%1 is outside %2–%3 MHz and goes out as no frequency.</source>
        <translation>%1 liegt außerhalb von %2–%3 MHz und geht als keine Frequenz hinaus.</translation>
    </message>
    <message>
        <source>%1 are outside %2–%3 MHz and go out as no frequency.</source>
        <translation>%1 liegen außerhalb von %2–%3 MHz und gehen als keine Frequenz hinaus.</translation>
    </message>
    <message>
        <source>%1 is not a frequency and goes out as no frequency.</source>
        <translation>%1 ist keine Frequenz und geht als keine Frequenz hinaus.</translation>
    </message>
    <message>
        <source>%1 are not frequencies and go out as no frequency.</source>
        <translation>%1 sind keine Frequenzen und gehen als keine Frequenz hinaus.</translation>
    </message>
    <message>
        <source>%1 Send anyway?</source>
        <translation>%1 Trotzdem senden?</translation>
    </message>
    <message>
        <source>Cannot be sent: the PI code must be four hexadecimal digits (0-9, A-F).</source>
        <translation>Kann nicht gesendet werden: Der PI-Code muss aus vier Hexadezimalziffern bestehen (0-9, A-F).</translation>
    </message>
</context>
<context>
    <name>corvex::BasicTab</name>
    <message>
        <source>Identification</source>
        <translation>Kennung</translation>
    </message>
    <message>
        <source>PI</source>
        <translation>PI</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>Program Type</source>
        <translation>Programmart</translation>
    </message>
    <message>
        <source>Music / Speech</source>
        <translation>Musik / Wort</translation>
    </message>
    <message>
        <source>Traffic</source>
        <translation>Verkehrsfunk</translation>
    </message>
    <message>
        <source>Traffic Program</source>
        <translation>Verkehrsfunk (TP)</translation>
    </message>
    <message>
        <source>Traffic Announcement</source>
        <translation>Verkehrsdurchsage (TA)</translation>
    </message>
    <message>
        <source>Time and Date</source>
        <translation>Uhrzeit und Datum</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Abgleichen</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Send CT Information</source>
        <translation>CT-Uhrzeit senden</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Ein</translation>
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
        <translation>Decoder-Kennung (DI)</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>Stereo</translation>
    </message>
    <message>
        <source>Artificial Head</source>
        <translation>Kunstkopf</translation>
    </message>
    <message>
        <source>Compressed</source>
        <translation>Komprimiert</translation>
    </message>
    <message>
        <source>Dynamic PTY</source>
        <translation>Dynamischer PTY</translation>
    </message>
    <message>
        <source>Alternative Frequencies</source>
        <translation>Alternativfrequenzen</translation>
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
        <translation>&amp;Lesen</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Senden</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>Lee&amp;ren</translation>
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
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Verwerfen</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
</context>
<context>
    <name>corvex::ClockDialog</name>
    <message>
        <source>Modify RDS Time and Date</source>
        <translation>RDS-Uhrzeit und -Datum ändern</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Zeitversatz</translation>
    </message>
</context>
<context>
    <name>corvex::CompareDialog</name>
    <message>
        <source>Compare with Encoder</source>
        <translation>Mit Encoder vergleichen</translation>
    </message>
    <message>
        <source>The encoder holds what these settings would send.</source>
        <translation>Der Encoder enthält, was diese Einstellungen senden würden.</translation>
    </message>
    <message numerus="yes">
        <source>%n value(s) differ. Double-click one to go to it.</source>
        <translation>
            <numerusform>%n Wert weicht ab. Doppelklick springt dorthin.</numerusform>
            <numerusform>%n Werte weichen ab. Doppelklick auf einen springt dorthin.</numerusform>
        </translation>
    </message>
    <message>
        <source>Where</source>
        <translation>Wo</translation>
    </message>
    <message>
        <source>These settings</source>
        <translation>Diese Einstellungen</translation>
    </message>
    <message>
        <source>Encoder</source>
        <translation>Encoder</translation>
    </message>
    <message>
        <source>&amp;Take Encoder&apos;s Values</source>
        <translation>Werte des &amp;Encoders übernehmen</translation>
    </message>
    <message>
        <source>Replaces the settings with the encoder&apos;s values where they differ; Edit → Undo takes them back in one step</source>
        <translation>Ersetzt die Einstellungen dort, wo sie abweichen, durch die Werte des Encoders; Bearbeiten → Rückgängig nimmt das in einem Schritt zurück</translation>
    </message>
    <message>
        <source>&amp;Send Mine</source>
        <translation>&amp;Meine senden</translation>
    </message>
</context>
<context>
    <name>corvex::CoreNames</name>
    <message>
        <source>Monday</source>
        <translation>Montag</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Dienstag</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mittwoch</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Donnerstag</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Freitag</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samstag</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Sonntag</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Basis</translation>
    </message>
    <message>
        <source>PSN page %1</source>
        <translation>PSN-Seite %1</translation>
    </message>
    <message>
        <source>Schedule %1</source>
        <translation>Zeitplan %1</translation>
    </message>
    <message>
        <source>Radiotext</source>
        <translation>Radiotext</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Prüfen</translation>
    </message>
    <message>
        <source>Read All</source>
        <translation>Alles lesen</translation>
    </message>
    <message>
        <source>Send All</source>
        <translation>Alles senden</translation>
    </message>
    <message>
        <source>Send Changes</source>
        <translation>Änderungen senden</translation>
    </message>
    <message>
        <source>Compare with Encoder</source>
        <translation>Mit Encoder vergleichen</translation>
    </message>
    <message>
        <source>Read Basic</source>
        <translation>Basis lesen</translation>
    </message>
    <message>
        <source>Send Basic</source>
        <translation>Basis senden</translation>
    </message>
    <message>
        <source>Read PSN</source>
        <translation>PSN lesen</translation>
    </message>
    <message>
        <source>Send PSN</source>
        <translation>PSN senden</translation>
    </message>
    <message>
        <source>Make Active</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Read Schedule</source>
        <translation>Zeitplan lesen</translation>
    </message>
    <message>
        <source>Send Schedule</source>
        <translation>Zeitplan senden</translation>
    </message>
    <message>
        <source>Read Radiotext</source>
        <translation>Radiotext lesen</translation>
    </message>
    <message>
        <source>Send Radiotext</source>
        <translation>Radiotext senden</translation>
    </message>
    <message>
        <source>Read Radiotext entry %1</source>
        <translation>Radiotext-Eintrag %1 lesen</translation>
    </message>
    <message>
        <source>Send Radiotext entry %1</source>
        <translation>Radiotext-Eintrag %1 senden</translation>
    </message>
    <message>
        <source>Traffic announcement</source>
        <translation>Verkehrsdurchsage</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Vergleich</translation>
    </message>
    <message>
        <source>0 None</source>
        <translation>0 Keine</translation>
    </message>
    <message>
        <source>1 News</source>
        <translation>1 Nachrichten</translation>
    </message>
    <message>
        <source>2 Affairs</source>
        <translation>2 Aktuelles</translation>
    </message>
    <message>
        <source>3 Information</source>
        <translation>3 Service</translation>
    </message>
    <message>
        <source>4 Sport</source>
        <translation>4 Sport</translation>
    </message>
    <message>
        <source>5 Education</source>
        <translation>5 Bildung</translation>
    </message>
    <message>
        <source>6 Drama</source>
        <translation>6 Hörspiel</translation>
    </message>
    <message>
        <source>7 Culture</source>
        <translation>7 Kultur</translation>
    </message>
    <message>
        <source>8 Science</source>
        <translation>8 Wissenschaft</translation>
    </message>
    <message>
        <source>9 Varied</source>
        <translation>9 Unterhaltung</translation>
    </message>
    <message>
        <source>10 Pop Music</source>
        <translation>10 Popmusik</translation>
    </message>
    <message>
        <source>11 Rock Music</source>
        <translation>11 Rockmusik</translation>
    </message>
    <message>
        <source>12 Easy Music</source>
        <translation>12 Unterhaltungsmusik</translation>
    </message>
    <message>
        <source>13 Light Music</source>
        <translation>13 Leichte Klassik</translation>
    </message>
    <message>
        <source>14 Classics</source>
        <translation>14 Klassik</translation>
    </message>
    <message>
        <source>15 Other Music</source>
        <translation>15 Andere Musik</translation>
    </message>
    <message>
        <source>16 Weather</source>
        <translation>16 Wetter</translation>
    </message>
    <message>
        <source>17 Finance</source>
        <translation>17 Wirtschaft</translation>
    </message>
    <message>
        <source>18 Children</source>
        <translation>18 Kinder</translation>
    </message>
    <message>
        <source>19 Social</source>
        <translation>19 Soziales</translation>
    </message>
    <message>
        <source>20 Religion</source>
        <translation>20 Religion</translation>
    </message>
    <message>
        <source>21 Phone In</source>
        <translation>21 Hörertelefon</translation>
    </message>
    <message>
        <source>22 Travel</source>
        <translation>22 Reise</translation>
    </message>
    <message>
        <source>23 Leisure</source>
        <translation>23 Freizeit</translation>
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
        <translation>26 Landesmusik</translation>
    </message>
    <message>
        <source>27 Oldies</source>
        <translation>27 Oldies</translation>
    </message>
    <message>
        <source>28 Folk</source>
        <translation>28 Volksmusik</translation>
    </message>
    <message>
        <source>29 Documentary</source>
        <translation>29 Feature</translation>
    </message>
    <message>
        <source>30 Test</source>
        <translation>30 Alarmtest</translation>
    </message>
    <message>
        <source>31 Alarm</source>
        <translation>31 Alarm</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Musik</translation>
    </message>
    <message>
        <source>Speech</source>
        <translation>Wort</translation>
    </message>
    <message>
        <source>PSN</source>
        <translation>PSN</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Zeitplan</translation>
    </message>
</context>
<context>
    <name>corvex::CoreTexts</name>
    <message>
        <source>Unable to open Communications Port

Possible causes :
Incorrect comm port selection
Port already opened by another application</source>
        <translation>Die serielle Schnittstelle kann nicht geöffnet werden

Mögliche Ursachen:
Falsche Schnittstelle gewählt
Schnittstelle schon von einem anderen Programm geöffnet</translation>
    </message>
    <message>
        <source>Unable to close Communications Port</source>
        <translation>Die serielle Schnittstelle kann nicht geschlossen werden</translation>
    </message>
    <message>
        <source>Unable to communicate with Tesselink

Possible causes :
Power supply is off
Serial cable not connected
Incorrect baud rate selection</source>
        <translation>Keine Verbindung zum Tesselink

Mögliche Ursachen:
Stromversorgung ausgeschaltet
Serielles Kabel nicht angeschlossen
Falsche Baudrate gewählt</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Working </source>
        <translation>Arbeitet </translation>
    </message>
    <message>
        <source>Please enter text to insert.</source>
        <translation>Bitte den einzufügenden Text eingeben.</translation>
    </message>
    <message>
        <source>Please enter scrolling text to insert.</source>
        <translation>Bitte den einzufügenden Lauftext eingeben.</translation>
    </message>
    <message>
        <source>Maximum text length is 400.</source>
        <translation>Der Text darf höchstens 400 Zeichen lang sein.</translation>
    </message>
    <message>
        <source>Velmora Corvex Files (*.cvx)</source>
        <translation>Velmora-Corvex-Dateien (*.cvx)</translation>
    </message>
    <message>
        <source>Unable to start Web browser !</source>
        <translation>Der Webbrowser kann nicht gestartet werden!</translation>
    </message>
    <message>
        <source>Unable to start email client!</source>
        <translation>Das E-Mail-Programm kann nicht gestartet werden!</translation>
    </message>
    <message>
        <source>The text cannot contain a double quote (&quot;), because a settings file cannot store it.</source>
        <translation>Der Text darf kein doppeltes Anführungszeichen (&quot;) enthalten, weil eine Einstellungsdatei es nicht speichern kann.</translation>
    </message>
    <message>
        <source>The text cannot contain a line break, because a settings file cannot store it.</source>
        <translation>Der Text darf keinen Zeilenumbruch enthalten, weil eine Einstellungsdatei ihn nicht speichern kann.</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>Die Datei kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>Die Datei existiert nicht.</translation>
    </message>
    <message>
        <source>This is a folder, not a settings file.</source>
        <translation>Das ist ein Ordner, keine Einstellungsdatei.</translation>
    </message>
    <message>
        <source>This is not a regular file.</source>
        <translation>Das ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>The file is write-protected.</source>
        <translation>Die Datei ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>The PI code must be four hexadecimal digits (0-9, A-F).</source>
        <translation>Der PI-Code muss aus vier Hexadezimalziffern bestehen (0-9, A-F).</translation>
    </message>
    <message>
        <source>The Program Type must be one of the entries 0 to 31.</source>
        <translation>Die Programmart muss einer der Einträge 0 bis 31 sein.</translation>
    </message>
    <message>
        <source>The RDS time and date cannot be sent: the time must be hh:mm and the date DD/MM/YY.</source>
        <translation>RDS-Uhrzeit und -Datum können nicht gesendet werden: Die Uhrzeit muss hh:mm und das Datum TT/MM/JJ sein.</translation>
    </message>
    <message>
        <source>The RadioText entry must be 1 to 50.</source>
        <translation>Der RadioText-Eintrag muss 1 bis 50 sein.</translation>
    </message>
</context>
<context>
    <name>corvex::EditSteps</name>
    <message>
        <source>field edit</source>
        <translation>Feldeingabe</translation>
    </message>
    <message>
        <source>change</source>
        <translation>Änderung</translation>
    </message>
    <message>
        <source>Read All</source>
        <translation>Alles lesen</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Lesen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Abgleichen</translation>
    </message>
    <message>
        <source>clock change</source>
        <translation>Uhrzeitänderung</translation>
    </message>
    <message>
        <source>cell edit</source>
        <translation>Zelleingabe</translation>
    </message>
    <message>
        <source>loop delay change</source>
        <translation>Änderung der Standzeit</translation>
    </message>
    <message>
        <source>Insert Text</source>
        <translation>Text einfügen</translation>
    </message>
    <message>
        <source>Scrolling Text</source>
        <translation>Lauftext</translation>
    </message>
    <message>
        <source>schedule choice</source>
        <translation>Zeitplanauswahl</translation>
    </message>
</context>
<context>
    <name>corvex::FindEncoderDialog</name>
    <message>
        <source>Find Encoder</source>
        <translation>Encoder suchen</translation>
    </message>
    <message>
        <source>Start looks for the encoder on each port below, at %1 baud in this order, with the link check and the connect alone. A port that another program or a station service holds is left alone.</source>
        <translation>Suchen prüft jede Schnittstelle unten auf den Encoder, mit %1 Baud in dieser Reihenfolge, nur mit Verbindungsprüfung und Anmeldung. Eine Schnittstelle, die ein anderes Programm oder ein Stationsdienst belegt, bleibt unberührt.</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Schnittstelle</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>This computer reports no serial port.</source>
        <translation>Dieser Rechner meldet keine serielle Schnittstelle.</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>S&amp;toppen</translation>
    </message>
    <message>
        <source>&amp;Use</source>
        <translation>&amp;Verwenden</translation>
    </message>
    <message>
        <source>Choose the selected encoder&apos;s port and baud rate</source>
        <translation>Schnittstelle und Baudrate des gewählten Encoders übernehmen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Schl&amp;ießen</translation>
    </message>
    <message>
        <source>waiting</source>
        <translation>wartet</translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>Suche läuft…</translation>
    </message>
    <message>
        <source>trying %1 baud…</source>
        <translation>versucht %1 Baud…</translation>
    </message>
    <message>
        <source>Stopped before an encoder answered.</source>
        <translation>Gestoppt, bevor ein Encoder antwortete.</translation>
    </message>
    <message>
        <source>No encoder answered on these ports.</source>
        <translation>Auf diesen Schnittstellen hat kein Encoder geantwortet.</translation>
    </message>
    <message>
        <source>process %1</source>
        <translation>Prozess %1</translation>
    </message>
    <message>
        <source>found at %1 baud</source>
        <translation>gefunden mit %1 Baud</translation>
    </message>
    <message>
        <source>answers at %1 baud but refuses the connect code</source>
        <translation>antwortet mit %1 Baud, lehnt aber den Anmeldecode ab</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>keine Antwort</translation>
    </message>
    <message>
        <source>not opened (%1)</source>
        <translation>nicht geöffnet (%1)</translation>
    </message>
    <message>
        <source>held by %1, not probed</source>
        <translation>belegt von %1, nicht geprüft</translation>
    </message>
    <message>
        <source>owned by the station service %1, not probed</source>
        <translation>gehört dem Stationsdienst %1, nicht geprüft</translation>
    </message>
    <message>
        <source>owned by the station service %1, not probed; use %2</source>
        <translation>gehört dem Stationsdienst %1, nicht geprüft; %2 verwenden</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>gestoppt</translation>
    </message>
    <message>
        <source>Found: %1 at %2 baud</source>
        <translation>Gefunden: %1 mit %2 Baud</translation>
    </message>
    <message>
        <source>Found: %1 at %2 baud — %3</source>
        <translation>Gefunden: %1 mit %2 Baud — %3</translation>
    </message>
</context>
<context>
    <name>corvex::GridTexts</name>
    <message>
        <source>Num</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>corvex::LanguageMenu</name>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Sprache</translation>
    </message>
    <message>
        <source>System (%1)</source>
        <translation>System (%1)</translation>
    </message>
    <message>
        <source>The window speaks %1 from the next start of Velmora Corvex.</source>
        <translation>Das Fenster spricht ab dem nächsten Start von Velmora Corvex %1.</translation>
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
        <translation>Richtung</translation>
    </message>
    <message>
        <source>Bytes (hex)</source>
        <translation>Bytes (hex)</translation>
    </message>
    <message>
        <source>Meaning</source>
        <translation>Bedeutung</translation>
    </message>
    <message>
        <source>Fault</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Line Monitor</source>
        <translation>Leitungsmonitor</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>Cle&amp;ar</source>
        <translation>Leer&amp;en</translation>
    </message>
    <message>
        <source>Save as &amp;Text...</source>
        <translation>Als &amp;Text speichern...</translation>
    </message>
    <message>
        <source>Save as CSV...</source>
        <translation>Als CSV speichern...</translation>
    </message>
    <message>
        <source>paused — newest row ↓</source>
        <translation>angehalten — neueste Zeile ↓</translation>
    </message>
    <message>
        <source>Back to the newest row, following the new ones again</source>
        <translation>Zurück zur neuesten Zeile; neue Zeilen werden wieder verfolgt</translation>
    </message>
    <message>
        <source>&amp;Line Monitor</source>
        <translation>&amp;Leitungsmonitor</translation>
    </message>
    <message numerus="yes">
        <source>%n lines</source>
        <translation>
            <numerusform>%n Zeile</numerusform>
            <numerusform>%n Zeilen</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, the service&apos;s line not watched: %2</source>
        <translation>%1, Leitung des Dienstes nicht beobachtet: %2</translation>
    </message>
    <message>
        <source>%1, paused: %2 new</source>
        <translation>%1, angehalten: %2 neu</translation>
    </message>
    <message>
        <source>Res&amp;ume</source>
        <translation>&amp;Fortsetzen</translation>
    </message>
    <message>
        <source>Unable to save the line monitor to %1: %2</source>
        <translation>Der Leitungsmonitor kann nicht in %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Save the Line Monitor as CSV</source>
        <translation>Leitungsmonitor als CSV speichern</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>CSV-Dateien (*.csv);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Save the Line Monitor as Text</source>
        <translation>Leitungsmonitor als Text speichern</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <translation>Textdateien (*.txt);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>corvex::MainWindow</name>
    <message>
        <source>Receiver Preview</source>
        <translation>Empfängervorschau</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Stop after the exchange in flight (Esc)</source>
        <translation>Nach dem laufenden Austausch anhalten (Esc)</translation>
    </message>
    <message>
        <source>closing</source>
        <extracomment>Completes &quot;Save them before %2?&quot;</extracomment>
        <translation>dem Schließen</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederholen: %1</translation>
    </message>
    <message>
        <source>opening another file</source>
        <extracomment>Completes &quot;Save them before %2?&quot;</extracomment>
        <translation>dem Öffnen einer anderen Datei</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>The settings in &quot;%1&quot; have changed.

Save them before %2?</source>
        <translation>Die Einstellungen in „%1“ wurden geändert.

Vor %2 speichern?</translation>
    </message>
    <message>
        <source>Reading from the encoder replaces edits that were neither sent nor saved:
%1

Read anyway?</source>
        <translation>Das Lesen vom Encoder ersetzt Änderungen, die weder gesendet noch gespeichert wurden:
%1

Trotzdem lesen?</translation>
    </message>
    <message>
        <source>&amp;Read Anyway</source>
        <translation>Trotzdem &amp;lesen</translation>
    </message>
    <message>
        <source>&amp;Send Anyway</source>
        <translation>Trotzdem &amp;senden</translation>
    </message>
    <message>
        <source>Find Encoder...</source>
        <translation>Encoder suchen...</translation>
    </message>
    <message>
        <source>No port chosen yet: %1</source>
        <translation>Noch keine Schnittstelle gewählt: %1</translation>
    </message>
    <message>
        <source>%1: no such device. %2</source>
        <translation>%1: kein solches Gerät. %2</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; no longer exists. It has been taken off the recent files.</source>
        <translation>Die Datei „%1“ existiert nicht mehr. Sie wurde aus den zuletzt geöffneten Dateien entfernt.</translation>
    </message>
    <message>
        <source>Save &amp;As</source>
        <translation>Speichern &amp;unter</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Connection</source>
        <translation>&amp;Verbindung</translation>
    </message>
    <message>
        <source>&amp;Read All</source>
        <translation>&amp;Alles lesen</translation>
    </message>
    <message>
        <source>&amp;Send All</source>
        <translation>Alles &amp;senden</translation>
    </message>
    <message>
        <source>Send &amp;Changes</source>
        <translation>Ä&amp;nderungen senden</translation>
    </message>
    <message>
        <source>Co&amp;mpare with Encoder</source>
        <translation>Mit Encoder &amp;vergleichen</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>Windows-1252 (as typed)</source>
        <translation>Windows-1252 (wie eingegeben)</translation>
    </message>
    <message>
        <source>RDS character set</source>
        <translation>RDS-Zeichensatz</translation>
    </message>
    <message>
        <source>&amp;Find Encoder...</source>
        <translation>Encoder s&amp;uchen...</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Receiver Preview</source>
        <translation>&amp;Empfängervorschau</translation>
    </message>
    <message>
        <source>Status &amp;History</source>
        <translation>Status&amp;verlauf</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Velmora &amp;Website</source>
        <translation>Velmora-&amp;Website</translation>
    </message>
    <message>
        <source>Velmora &amp;Email</source>
        <translation>Velmora-&amp;E-Mail</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Über</translation>
    </message>
    <message>
        <source>starting new settings</source>
        <extracomment>Completes &quot;Save them before %2?&quot;</extracomment>
        <translation>dem Beginnen neuer Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Senden</translation>
    </message>
    <message>
        <source>Verification: every %1, no pass yet</source>
        <translation>Überprüfung: alle %1, noch kein Durchgang</translation>
    </message>
    <message>
        <source>Verification: every %1, last %2: %3</source>
        <translation>Überprüfung: alle %1, zuletzt %2: %3</translation>
    </message>
    <message>
        <source>Verification: off</source>
        <translation>Überprüfung: aus</translation>
    </message>
    <message>
        <source>%1: the encoder holds &quot;%2&quot;, the record says &quot;%3&quot;</source>
        <translation>%1: Der Encoder enthält „%2“, die Aufzeichnung sagt „%3“</translation>
    </message>
    <message>
        <source>Encoder memory was reset</source>
        <translation>Encoder-Speicher wurde zurückgesetzt</translation>
    </message>
    <message>
        <source>Encoder differs from the record: 1 item</source>
        <translation>Encoder weicht von der Aufzeichnung ab: 1 Eintrag</translation>
    </message>
    <message numerus="yes">
        <source>Encoder differs from the record: %n items</source>
        <translation>
            <numerusform>Encoder weicht von der Aufzeichnung ab: %n Eintrag</numerusform>
            <numerusform>Encoder weicht von der Aufzeichnung ab: %n Einträge</numerusform>
        </translation>
    </message>
    <message>
        <source>Verification failed</source>
        <translation>Überprüfung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Record %1</source>
        <translation>Aufzeichnung %1</translation>
    </message>
    <message>
        <source>Record confirmed %1</source>
        <translation>Aufzeichnung bestätigt %1</translation>
    </message>
    <message>
        <source> (and %1 more)</source>
        <translation> (und %1 weitere)</translation>
    </message>
    <message>
        <source>Cancel the exchange with the encoder</source>
        <translation>Austausch mit dem Encoder abbrechen</translation>
    </message>
    <message>
        <source>&amp;Manual</source>
        <translation>&amp;Handbuch</translation>
    </message>
    <message>
        <source>Manual for This &amp;Tab</source>
        <translation>Handbuch zu diesem &amp;Reiter</translation>
    </message>
    <message>
        <source>&amp;Keyboard Shortcuts</source>
        <translation>&amp;Tastenkürzel</translation>
    </message>
</context>
<context>
    <name>corvex::ManualHelp</name>
    <message>
        <source>The manual was not found. It was looked for in:</source>
        <translation>Das Handbuch wurde nicht gefunden. Gesucht wurde in:</translation>
    </message>
</context>
<context>
    <name>corvex::NetworkPortDialog</name>
    <message>
        <source>Network Port</source>
        <translation>Netzwerkport</translation>
    </message>
    <message>
        <source>device server name or address</source>
        <translation>Name oder Adresse des Geräteservers</translation>
    </message>
    <message>
        <source>A serial device server in raw TCP mode. Raw TCP carries no authentication: use it on the station&apos;s private network or through a VPN.</source>
        <translation>Ein serieller Geräteserver im Raw-TCP-Modus. Raw TCP kennt keine Authentifizierung: nur im privaten Netz der Station oder über ein VPN verwenden.</translation>
    </message>
    <message>
        <source>&amp;Host:</source>
        <translation>&amp;Host:</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Port:</translation>
    </message>
</context>
<context>
    <name>corvex::PortMenu</name>
    <message>
        <source>&amp;Network Port...</source>
        <translation>&amp;Netzwerkport...</translation>
    </message>
    <message>
        <source>Station &amp;Service...</source>
        <translation>Stations&amp;dienst...</translation>
    </message>
    <message>
        <source> (no such device)</source>
        <translation> (Gerät nicht vorhanden)</translation>
    </message>
    <message>
        <source>Station &amp;Service (%1)...</source>
        <translation>Stations&amp;dienst (%1)...</translation>
    </message>
    <message>
        <source>&amp;Network Port (%1)...</source>
        <translation>&amp;Netzwerkport (%1)...</translation>
    </message>
</context>
<context>
    <name>corvex::PsnTab</name>
    <message>
        <source>The segment&apos;s place in its column: under &quot;11-20&quot;, 3 is segment 13</source>
        <translation>Platz des Segments in seiner Spalte: unter „11-20“ ist 3 das Segment 13</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Seite %1</translation>
    </message>
    <message>
        <source>Insert Text</source>
        <translation>Text einfügen</translation>
    </message>
    <message>
        <source>Scrolling Text</source>
        <translation>Lauftext</translation>
    </message>
    <message>
        <source>Make Active</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>&amp;Read</source>
        <translation>&amp;Lesen</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Senden</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>Lee&amp;ren</translation>
    </message>
    <message>
        <source>Loop delay of the selected page</source>
        <translation>Standzeit der gewählten Seite</translation>
    </message>
    <message>
        <source>Loop &amp;delay</source>
        <translation>Stand&amp;zeit</translation>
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
        <translation>Fehler beim Speichern der Datei %1
%2</translation>
    </message>
    <message>
        <source>Error opening file %1
%2</source>
        <translation>Fehler beim Öffnen der Datei %1
%2</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Not allowed: %1</source>
        <translation>Nicht erlaubt: %1</translation>
    </message>
</context>
<context>
    <name>corvex::RadioMarks</name>
    <message>
        <source>A radio shows: %1</source>
        <translation>Ein Radio zeigt: %1</translation>
    </message>
</context>
<context>
    <name>corvex::RadioTextTab</name>
    <message>
        <source>Enable</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>&amp;Read</source>
        <translation>&amp;Lesen</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Senden</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>Lee&amp;ren</translation>
    </message>
    <message>
        <source>Send This Entry</source>
        <translation>Diesen Eintrag senden</translation>
    </message>
    <message>
        <source>Read This Entry</source>
        <translation>Diesen Eintrag lesen</translation>
    </message>
</context>
<context>
    <name>corvex::RadioTextUse</name>
    <message>
        <source>Not broadcast: the entry has no Time, so it goes out as not in use.</source>
        <translation>Wird nicht gesendet: Der Eintrag hat keine Zeit und geht daher als unbenutzt hinaus.</translation>
    </message>
    <message>
        <source>Not broadcast: Time %1 marks the entry as not in use.</source>
        <translation>Wird nicht gesendet: Zeit %1 kennzeichnet den Eintrag als unbenutzt.</translation>
    </message>
    <message>
        <source>Not broadcast: Time &quot;%1&quot; is not a number from 1 to 99, so the entry goes out as not in use.</source>
        <translation>Wird nicht gesendet: Zeit „%1“ ist keine Zahl von 1 bis 99, daher geht der Eintrag als unbenutzt hinaus.</translation>
    </message>
</context>
<context>
    <name>corvex::ReceiverPreview</name>
    <message>
        <source>schedule</source>
        <translation>Zeitplan</translation>
    </message>
    <message>
        <source>made active</source>
        <translation>aktiviert</translation>
    </message>
    <message>
        <source>no schedule, none made active</source>
        <translation>kein Zeitplan, keine aktiviert</translation>
    </message>
    <message>
        <source>%1: not known; the encoder has not confirmed it since the port was chosen or the settings were opened</source>
        <translation>%1: unbekannt; der Encoder hat es nicht bestätigt, seit die Schnittstelle gewählt oder die Einstellungen geöffnet wurden</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Musik</translation>
    </message>
    <message>
        <source>Speech</source>
        <translation>Wort</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Show the next segment or RadioText entry now</source>
        <translation>Das nächste Segment oder den nächsten RadioText-Eintrag jetzt zeigen</translation>
    </message>
    <message>
        <source>RBDS programme types</source>
        <translation>RBDS-Programmarten</translation>
    </message>
    <message>
        <source>The programme type names of North American (RBDS) radios</source>
        <translation>Die Programmart-Namen nordamerikanischer (RBDS-)Radios</translation>
    </message>
    <message>
        <source>On air:</source>
        <translation>Auf Sendung:</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Segment %1</source>
        <translation>Segment %1</translation>
    </message>
    <message>
        <source>Radiotext entry %1</source>
        <translation>Radiotext-Eintrag %1</translation>
    </message>
    <message>
        <source>Page %1 (%2)</source>
        <translation>Seite %1 (%2)</translation>
    </message>
    <message>
        <source>Nothing to warn of.</source>
        <translation>Keine Warnungen.</translation>
    </message>
    <message>
        <source>%1 %2:00</source>
        <translation>%1 %2:00</translation>
    </message>
    <message>
        <source>&quot;%1&quot;</source>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>Schedule %1: page %2 has no segment in use</source>
        <translation>Zeitplan %1: Seite %2 hat kein benutztes Segment</translation>
    </message>
    <message>
        <source>Radiotext entry %1: %2 has time %3, not broadcast</source>
        <translation>Radiotext-Eintrag %1: %2 hat die Zeit %3, wird nicht gesendet</translation>
    </message>
    <message>
        <source>Radiotext entry %1: %2 has time that is not a number: %3, not broadcast</source>
        <translation>Radiotext-Eintrag %1: %2 hat eine Zeit, die keine Zahl ist: %3, wird nicht gesendet</translation>
    </message>
    <message>
        <source>PSN page %1: on air now (%2) with an empty PS</source>
        <translation>PSN-Seite %1: jetzt auf Sendung (%2) mit leerem PS</translation>
    </message>
    <message numerus="yes">
        <source>PSN page %1: %n segments change every %2 s; a loop delay of %3 s or more is easier to read on a radio</source>
        <translation>
            <numerusform>PSN-Seite %1: %n Segment wechselt alle %2 s; ab %3 s Standzeit ist es im Radio leichter zu lesen</numerusform>
            <numerusform>PSN-Seite %1: %n Segmente wechseln alle %2 s; ab %3 s Standzeit sind sie im Radio leichter zu lesen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>corvex::RecentFilesMenu</name>
    <message>
        <source>Open &amp;Recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>&amp;Clear Recent</source>
        <translation>Liste &amp;leeren</translation>
    </message>
</context>
<context>
    <name>corvex::ScheduleTab</name>
    <message>
        <source>&amp;Read</source>
        <translation>&amp;Lesen</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Senden</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>Lee&amp;ren</translation>
    </message>
</context>
<context>
    <name>corvex::ShortcutsDialog</name>
    <message>
        <source>%1 tab</source>
        <comment>a group of the list: the controls of a main tab</comment>
        <translation>Reiter %1</translation>
    </message>
    <message>
        <source>Window</source>
        <comment>a group of the list: keys of the window itself</comment>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>%1 menu</source>
        <comment>a group of the list: a menu&apos;s entries; %1 is its path</comment>
        <translation>Menü %1</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Entry or control</source>
        <translation>Eintrag oder Element</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Mnemonic</source>
        <translation>Zugriffstaste</translation>
    </message>
</context>
<context>
    <name>corvex::StationServiceDialog</name>
    <message>
        <source>the socket path is missing</source>
        <translation>der Socket-Pfad fehlt</translation>
    </message>
    <message>
        <source>the socket path must start with /</source>
        <translation>der Socket-Pfad muss mit / beginnen</translation>
    </message>
    <message>
        <source>the socket&apos;s name is missing</source>
        <translation>der Name des Sockets fehlt</translation>
    </message>
    <message>
        <source>&amp;Local socket</source>
        <translation>&amp;Lokaler Socket</translation>
    </message>
    <message>
        <source>&amp;Remote station</source>
        <translation>&amp;Entfernte Station</translation>
    </message>
    <message>
        <source>Station Service</source>
        <translation>Stationsdienst</translation>
    </message>
    <message>
        <source>the system&apos;s authorities</source>
        <translation>die Zertifizierungsstellen des Systems</translation>
    </message>
    <message>
        <source>The station service (corvexd) that owns the encoder&apos;s line. The window takes its turn there, and its character set, port and baud rate are the service&apos;s. A remote station is reached over TLS with a token: give the file that holds it; the token itself is not kept here.</source>
        <translation>Der Stationsdienst (corvexd), dem die Leitung zum Encoder gehört. Das Fenster wartet dort, bis es an der Reihe ist; Zeichensatz, Schnittstelle und Baudrate sind die des Dienstes. Eine entfernte Station wird über TLS mit einem Token erreicht: die Datei angeben, die es enthält; das Token selbst wird hier nicht gespeichert.</translation>
    </message>
    <message>
        <source>&amp;Socket:</source>
        <translation>&amp;Socket:</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen...</translation>
    </message>
    <message>
        <source>Bro&amp;wse...</source>
        <translation>Du&amp;rchsuchen...</translation>
    </message>
    <message>
        <source>&amp;Host:</source>
        <translation>&amp;Host:</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Port:</translation>
    </message>
    <message>
        <source>&amp;Token file:</source>
        <translation>&amp;Token-Datei:</translation>
    </message>
    <message>
        <source>&amp;CA file:</source>
        <translation>&amp;CA-Datei:</translation>
    </message>
    <message>
        <source>Ca&amp;ncel</source>
        <translation>A&amp;bbrechen</translation>
    </message>
    <message>
        <source>Token File</source>
        <translation>Token-Datei</translation>
    </message>
    <message>
        <source>CA File</source>
        <translation>CA-Datei</translation>
    </message>
    <message>
        <source>the host is missing</source>
        <translation>der Host fehlt</translation>
    </message>
    <message>
        <source>the port is missing</source>
        <translation>der Port fehlt</translation>
    </message>
    <message>
        <source>the token file is missing</source>
        <translation>die Token-Datei fehlt</translation>
    </message>
    <message>
        <source>the token file cannot be read</source>
        <translation>die Token-Datei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>the CA file cannot be read</source>
        <translation>die CA-Datei kann nicht gelesen werden</translation>
    </message>
</context>
<context>
    <name>corvex::StatusHistory</name>
    <message>
        <source>Status History</source>
        <translation>Statusverlauf</translation>
    </message>
</context>
<context>
    <name>corvex::StatusTexts</name>
    <message>
        <source>Traffic announcement</source>
        <translation>Verkehrsdurchsage</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Radiotext</source>
        <translation>Radiotext</translation>
    </message>
    <message>
        <source>page %1</source>
        <translation>Seite %1</translation>
    </message>
    <message>
        <source>entry</source>
        <translation>Eintrag</translation>
    </message>
    <message>
        <source>tab</source>
        <translation>Reiter</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Basis</translation>
    </message>
    <message>
        <source>PSN page 1</source>
        <translation>PSN-Seite 1</translation>
    </message>
    <message>
        <source>PSN pages 1%1%2</source>
        <translation>PSN-Seiten 1%1%2</translation>
    </message>
    <message>
        <source>Schedule %1</source>
        <translation>Zeitplan %1</translation>
    </message>
    <message>
        <source>Schedule %1%2%3</source>
        <translation>Zeitplan %1%2%3</translation>
    </message>
    <message>
        <source>nothing read, all kept as it was</source>
        <translation>nichts gelesen, alles unverändert</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>%1 read, the rest kept as it was</source>
        <translation>%1 gelesen, der Rest unverändert</translation>
    </message>
    <message>
        <source> (Edit → Undo Read All goes back)</source>
        <translation> (Bearbeiten → Rückgängig: Alles lesen geht zurück)</translation>
    </message>
    <message>
        <source> %1 baud</source>
        <translation> %1 Baud</translation>
    </message>
    <message>
        <source> (operator token)</source>
        <translation> (Bediener-Token)</translation>
    </message>
    <message>
        <source> (monitor token)</source>
        <translation> (Beobachter-Token)</translation>
    </message>
    <message>
        <source>, %1 baud</source>
        <translation>, %1 Baud</translation>
    </message>
    <message>
        <source>Waiting for the line: %1 is sending (%2 ahead)</source>
        <translation>Warten auf die Leitung: %1 sendet (%2 davor)</translation>
    </message>
    <message>
        <source>%1 %2 of %3: %4</source>
        <translation>%1 %2 von %3: %4</translation>
    </message>
    <message>
        <source>%1 done %2</source>
        <translation>%1 erledigt %2</translation>
    </message>
    <message>
        <source>%1 cancelled at %2</source>
        <translation>%1 abgebrochen bei %2</translation>
    </message>
    <message>
        <source>%1 stopped at %2</source>
        <translation>%1 angehalten bei %2</translation>
    </message>
    <message>
        <source>%1 refused</source>
        <translation>%1 abgelehnt</translation>
    </message>
    <message>
        <source>%1 cancelled</source>
        <translation>%1 abgebrochen</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 fehlgeschlagen</translation>
    </message>
    <message>
        <source>%1 cancelled, %2 kept as it was</source>
        <translation>%1 abgebrochen, %2 unverändert</translation>
    </message>
    <message>
        <source>%1 failed, %2 kept as it was</source>
        <translation>%1 fehlgeschlagen, %2 unverändert</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n items sent (TA aside)</source>
        <translation>
            <numerusform>%1 von %n Eintrag gesendet (ohne TA)</numerusform>
            <numerusform>%1 von %n Einträgen gesendet (ohne TA)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Nothing is known about what the encoder holds: Send Changes will send all %n items (TA aside). Send them?</source>
        <translation>
            <numerusform>Über den Inhalt des Encoders ist nichts bekannt: Änderungen senden sendet %n Eintrag (ohne TA). Senden?</numerusform>
            <numerusform>Über den Inhalt des Encoders ist nichts bekannt: Änderungen senden sendet alle %n Einträge (ohne TA). Senden?</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 changed: TA, clock and RadioText not known, %2:%3</source>
        <translation>%1 geändert: TA, Uhrzeit und RadioText unbekannt, %2:%3</translation>
    </message>
    <message>
        <source>Another port, baud rate or character set may reach another encoder: a read or send that carries the switches shows them again</source>
        <translation>Eine andere Schnittstelle, Baudrate oder ein anderer Zeichensatz kann einen anderen Encoder erreichen: Ein Lesen oder Senden, das die Schalter überträgt, zeigt sie wieder an</translation>
    </message>
    <message>
        <source>%1 on, %2:%3</source>
        <translation>%1 ein, %2:%3</translation>
    </message>
    <message>
        <source>%1 off, %2:%3</source>
        <translation>%1 aus, %2:%3</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Schnittstelle</translation>
    </message>
    <message>
        <source>Baud rate</source>
        <translation>Baudrate</translation>
    </message>
    <message>
        <source>Network port</source>
        <translation>Netzwerkport</translation>
    </message>
    <message>
        <source>Character set</source>
        <translation>Zeichensatz</translation>
    </message>
</context>
<context>
    <name>corvex::SwitchMarks</name>
    <message>
        <source>The encoder&apos;s state is not known until a read or send</source>
        <translation>Der Zustand im Encoder ist bis zum nächsten Lesen oder Senden unbekannt</translation>
    </message>
    <message>
        <source>The encoder confirmed: on</source>
        <translation>Vom Encoder bestätigt: ein</translation>
    </message>
    <message>
        <source>The encoder confirmed: off</source>
        <translation>Vom Encoder bestätigt: aus</translation>
    </message>
</context>
<context>
    <name>corvex::TextInputDialog</name>
    <message>
        <source> — %1 too many</source>
        <translation> — %1 zu viel</translation>
    </message>
</context>
<context>
    <name>corvex::WeekLegend</name>
    <message>
        <source>The slot is enabled: the schedule plays its page</source>
        <translation>Die Stunde ist aktiv: Der Zeitplan spielt ihre Seite</translation>
    </message>
    <message>
        <source>scheduled</source>
        <translation>geplant</translation>
    </message>
    <message>
        <source>The slot is not enabled: the page made active plays, else page 1</source>
        <translation>Die Stunde ist nicht aktiv: Die aktivierte Seite läuft, sonst Seite 1</translation>
    </message>
    <message>
        <source>not enabled: fallback page</source>
        <translation>nicht aktiv: Ersatzseite</translation>
    </message>
    <message>
        <source>The hour of the PC&apos;s clock</source>
        <translation>Die Stunde der PC-Uhr</translation>
    </message>
    <message>
        <source>now</source>
        <translation>jetzt</translation>
    </message>
    <message>
        <source>pages</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Seite %1</translation>
    </message>
</context>
<context>
    <name>corvex::WeekMap</name>
    <message>
        <source>schedule</source>
        <translation>Zeitplan</translation>
    </message>
    <message>
        <source>slot not enabled: the page made active</source>
        <translation>Stunde nicht aktiv: die aktivierte Seite</translation>
    </message>
    <message>
        <source>slot not enabled: page 1</source>
        <translation>Stunde nicht aktiv: Seite 1</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Di</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Mi</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Fr</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Sa</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>So</translation>
    </message>
    <message>
        <source>%1 %2:00</source>
        <translation>%1 %2:00</translation>
    </message>
    <message>
        <source>%1: page %2 (%3)</source>
        <translation>%1: Seite %2 (%3)</translation>
    </message>
</context>
<context>
    <name>corvex::WeekView</name>
    <message>
        <source>On air now: page %1 all week</source>
        <translation>Jetzt auf Sendung: Seite %1, die ganze Woche</translation>
    </message>
    <message>
        <source>On air now: page %1 until %2, then page %3</source>
        <translation>Jetzt auf Sendung: Seite %1 bis %2, dann Seite %3</translation>
    </message>
    <message>
        <source>On air now: page %1 until %2 %3, then page %4</source>
        <translation>Jetzt auf Sendung: Seite %1 bis %2 %3, dann Seite %4</translation>
    </message>
</context>
</TS>
