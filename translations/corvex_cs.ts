<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ" sourcelanguage="en">
<context>
    <name>corvex::AboutDialog</name>
    <message>
        <source>About %1</source>
        <translation>O aplikaci %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Verze %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Copyright © Velmora. Free software under the GNU General Public License, version 3 or (at your option) any later version (GPL-3.0-or-later); it comes with no warranty.</source>
        <translation>Copyright © Velmora. Svobodný software podle licence GNU General Public License verze 3 nebo (dle vaší volby) jakékoli pozdější verze (GPL-3.0-or-later); bez jakékoli záruky.</translation>
    </message>
    <message>
        <source>Prepares the RDS data of a Tesselink encoder (identification, programme type, traffic flags, alternative frequencies, clock time, PS pages, RadioText and the weekly schedule) and exchanges it with the encoder over a serial line.</source>
        <translation>Připravuje data RDS kodéru Tesselink (identifikace, typ programu, dopravní příznaky, alternativní frekvence, čas, stránky PS, RadioText a týdenní rozvrh) a vyměňuje je s kodérem po sériové lince.</translation>
    </message>
</context>
<context>
    <name>corvex::AfCheck</name>
    <message>
        <source>%1 and %2</source>
        <translation>%1 a %2</translation>
    </message>
    <message>
        <source>Not broadcast: %1 MHz is outside %2 to %3 MHz; it goes out as 0 (no frequency).</source>
        <translation>Nevysílá se: %1 MHz leží mimo %2 až %3 MHz; odchází jako 0 (žádná frekvence).</translation>
    </message>
    <message>
        <source>Not broadcast: &quot;%1&quot; is not a frequency; it goes out as 0 (no frequency).</source>
        <translation>Nevysílá se: „%1“ není frekvence; odchází jako 0 (žádná frekvence).</translation>
    </message>
    <message>
        <source>Goes out as %1 MHz, the nearest 0.1 MHz step.</source>
        <translation>Odchází jako %1 MHz, nejbližší krok 0,1 MHz.</translation>
    </message>
    <message>
        <source>AF %1</source>
        <translation>AF %1</translation>
    </message>
    <message>
        <source>%1 is outside %2–%3 MHz and goes out as no frequency.</source>
        <translation>%1 leží mimo %2–%3 MHz a odchází bez frekvence.</translation>
    </message>
    <message>
        <source>%1 are outside %2–%3 MHz and go out as no frequency.</source>
        <translation>%1 leží mimo %2–%3 MHz a odcházejí bez frekvence.</translation>
    </message>
    <message>
        <source>%1 is not a frequency and goes out as no frequency.</source>
        <translation>%1 není frekvence a odchází bez frekvence.</translation>
    </message>
    <message>
        <source>%1 are not frequencies and go out as no frequency.</source>
        <translation>%1 nejsou frekvence a odcházejí bez frekvence.</translation>
    </message>
    <message>
        <source>%1 Send anyway?</source>
        <translation>%1 Přesto odeslat?</translation>
    </message>
    <message>
        <source>Cannot be sent: the PI code must be four hexadecimal digits (0-9, A-F).</source>
        <translation>Nelze odeslat: kód PI musí mít čtyři šestnáctkové číslice (0-9, A-F).</translation>
    </message>
</context>
<context>
    <name>corvex::BasicTab</name>
    <message>
        <source>Identification</source>
        <translation>Identifikace</translation>
    </message>
    <message>
        <source>PI</source>
        <translation>PI</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Program Type</source>
        <translation>Typ (PTY)</translation>
    </message>
    <message>
        <source>Music / Speech</source>
        <translation>Hudba/Slovo</translation>
    </message>
    <message>
        <source>Traffic</source>
        <translation>Doprava</translation>
    </message>
    <message>
        <source>Traffic Program</source>
        <translation>Dopravní program (TP)</translation>
    </message>
    <message>
        <source>Traffic Announcement</source>
        <translation>Dopravní hlášení (TA)</translation>
    </message>
    <message>
        <source>Time and Date</source>
        <translation>Čas a datum</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Synchronizovat</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Změnit</translation>
    </message>
    <message>
        <source>Send CT Information</source>
        <translation>Odesílat čas (CT)</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Zapnout</translation>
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
        <translation>Dekodér (DI)</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>Stereo</translation>
    </message>
    <message>
        <source>Artificial Head</source>
        <translation>Umělá hlava</translation>
    </message>
    <message>
        <source>Compressed</source>
        <translation>Komprese</translation>
    </message>
    <message>
        <source>Dynamic PTY</source>
        <translation>Dynamický PTY</translation>
    </message>
    <message>
        <source>Alternative Frequencies</source>
        <translation>Alternativní frekvence</translation>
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
        <translation>&amp;Číst</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Odeslat</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>&amp;Vymazat</translation>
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
        <translation>&amp;Zrušit</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Zavřít</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Uložit</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>Za&amp;hodit</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ano</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Ne</translation>
    </message>
</context>
<context>
    <name>corvex::ClockDialog</name>
    <message>
        <source>Modify RDS Time and Date</source>
        <translation>Změnit čas a datum RDS</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Zrušit</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Čas</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Posun</translation>
    </message>
</context>
<context>
    <name>corvex::CompareDialog</name>
    <message>
        <source>Compare with Encoder</source>
        <translation>Porovnat s kodérem</translation>
    </message>
    <message>
        <source>The encoder holds what these settings would send.</source>
        <translation>Kodér obsahuje to, co by tato nastavení odeslala.</translation>
    </message>
    <message numerus="yes">
        <source>%n value(s) differ. Double-click one to go to it.</source>
        <translation>
            <numerusform>Liší se %n hodnota. Dvojklik na ni přejde.</numerusform>
            <numerusform>Liší se %n hodnoty. Dvojklik na hodnotu na ni přejde.</numerusform>
            <numerusform>Liší se %n hodnot. Dvojklik na hodnotu na ni přejde.</numerusform>
        </translation>
    </message>
    <message>
        <source>Where</source>
        <translation>Kde</translation>
    </message>
    <message>
        <source>These settings</source>
        <translation>Tato nastavení</translation>
    </message>
    <message>
        <source>Encoder</source>
        <translation>Kodér</translation>
    </message>
    <message>
        <source>&amp;Take Encoder&apos;s Values</source>
        <translation>Převzít hodnoty &amp;kodéru</translation>
    </message>
    <message>
        <source>Replaces the settings with the encoder&apos;s values where they differ; Edit → Undo takes them back in one step</source>
        <translation>Nahradí nastavení hodnotami kodéru tam, kde se liší; Úpravy → Zpět je vrátí jedním krokem</translation>
    </message>
    <message>
        <source>&amp;Send Mine</source>
        <translation>Odeslat &amp;moje</translation>
    </message>
</context>
<context>
    <name>corvex::CoreNames</name>
    <message>
        <source>Monday</source>
        <translation>Pondělí</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Úterý</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Středa</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Čtvrtek</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Pátek</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Sobota</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Neděle</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Základní</translation>
    </message>
    <message>
        <source>PSN page %1</source>
        <translation>PSN stránka %1</translation>
    </message>
    <message>
        <source>Schedule %1</source>
        <translation>Rozvrh %1</translation>
    </message>
    <message>
        <source>Radiotext</source>
        <translation>Radiotext</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Kontrola</translation>
    </message>
    <message>
        <source>Read All</source>
        <translation>Číst vše</translation>
    </message>
    <message>
        <source>Send All</source>
        <translation>Odeslat vše</translation>
    </message>
    <message>
        <source>Send Changes</source>
        <translation>Odeslat změny</translation>
    </message>
    <message>
        <source>Compare with Encoder</source>
        <translation>Porovnat s kodérem</translation>
    </message>
    <message>
        <source>Read Basic</source>
        <translation>Číst základní</translation>
    </message>
    <message>
        <source>Send Basic</source>
        <translation>Odeslat základní</translation>
    </message>
    <message>
        <source>Read PSN</source>
        <translation>Číst PSN</translation>
    </message>
    <message>
        <source>Send PSN</source>
        <translation>Odeslat PSN</translation>
    </message>
    <message>
        <source>Make Active</source>
        <translation>Aktivovat</translation>
    </message>
    <message>
        <source>Read Schedule</source>
        <translation>Číst rozvrh</translation>
    </message>
    <message>
        <source>Send Schedule</source>
        <translation>Odeslat rozvrh</translation>
    </message>
    <message>
        <source>Read Radiotext</source>
        <translation>Číst Radiotext</translation>
    </message>
    <message>
        <source>Send Radiotext</source>
        <translation>Odeslat Radiotext</translation>
    </message>
    <message>
        <source>Read Radiotext entry %1</source>
        <translation>Číst položku Radiotextu %1</translation>
    </message>
    <message>
        <source>Send Radiotext entry %1</source>
        <translation>Odeslat položku Radiotextu %1</translation>
    </message>
    <message>
        <source>Traffic announcement</source>
        <translation>Dopravní hlášení</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>Hodiny</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Porovnání</translation>
    </message>
    <message>
        <source>0 None</source>
        <translation>0 Žádný</translation>
    </message>
    <message>
        <source>1 News</source>
        <translation>1 Zprávy</translation>
    </message>
    <message>
        <source>2 Affairs</source>
        <translation>2 Publicistika</translation>
    </message>
    <message>
        <source>3 Information</source>
        <translation>3 Informace</translation>
    </message>
    <message>
        <source>4 Sport</source>
        <translation>4 Sport</translation>
    </message>
    <message>
        <source>5 Education</source>
        <translation>5 Vzdělávání</translation>
    </message>
    <message>
        <source>6 Drama</source>
        <translation>6 Drama</translation>
    </message>
    <message>
        <source>7 Culture</source>
        <translation>7 Kultura</translation>
    </message>
    <message>
        <source>8 Science</source>
        <translation>8 Věda</translation>
    </message>
    <message>
        <source>9 Varied</source>
        <translation>9 Zábava</translation>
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
        <translation>12 Lehká hudba</translation>
    </message>
    <message>
        <source>13 Light Music</source>
        <translation>13 Lehká klasika</translation>
    </message>
    <message>
        <source>14 Classics</source>
        <translation>14 Klasika</translation>
    </message>
    <message>
        <source>15 Other Music</source>
        <translation>15 Jiná hudba</translation>
    </message>
    <message>
        <source>16 Weather</source>
        <translation>16 Počasí</translation>
    </message>
    <message>
        <source>17 Finance</source>
        <translation>17 Finance</translation>
    </message>
    <message>
        <source>18 Children</source>
        <translation>18 Pro děti</translation>
    </message>
    <message>
        <source>19 Social</source>
        <translation>19 Společnost</translation>
    </message>
    <message>
        <source>20 Religion</source>
        <translation>20 Náboženství</translation>
    </message>
    <message>
        <source>21 Phone In</source>
        <translation>21 Telefonáty</translation>
    </message>
    <message>
        <source>22 Travel</source>
        <translation>22 Cestování</translation>
    </message>
    <message>
        <source>23 Leisure</source>
        <translation>23 Volný čas</translation>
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
        <translation>26 Národní hudba</translation>
    </message>
    <message>
        <source>27 Oldies</source>
        <translation>27 Staré hity</translation>
    </message>
    <message>
        <source>28 Folk</source>
        <translation>28 Lidová hudba</translation>
    </message>
    <message>
        <source>29 Documentary</source>
        <translation>29 Dokument</translation>
    </message>
    <message>
        <source>30 Test</source>
        <translation>30 Test poplachu</translation>
    </message>
    <message>
        <source>31 Alarm</source>
        <translation>31 Poplach</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Hudba</translation>
    </message>
    <message>
        <source>Speech</source>
        <translation>Slovo</translation>
    </message>
    <message>
        <source>PSN</source>
        <translation>PSN</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Rozvrh</translation>
    </message>
</context>
<context>
    <name>corvex::CoreTexts</name>
    <message>
        <source>Unable to open Communications Port

Possible causes :
Incorrect comm port selection
Port already opened by another application</source>
        <translation>Komunikační port nelze otevřít

Možné příčiny:
Nesprávně zvolený port
Port už otevřela jiná aplikace</translation>
    </message>
    <message>
        <source>Unable to close Communications Port</source>
        <translation>Komunikační port nelze zavřít</translation>
    </message>
    <message>
        <source>Unable to communicate with Tesselink

Possible causes :
Power supply is off
Serial cable not connected
Incorrect baud rate selection</source>
        <translation>S kodérem Tesselink nelze komunikovat

Možné příčiny:
Napájení je vypnuté
Sériový kabel není připojen
Nesprávně zvolená přenosová rychlost</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Připraveno</translation>
    </message>
    <message>
        <source>Working </source>
        <translation>Pracuji </translation>
    </message>
    <message>
        <source>Please enter text to insert.</source>
        <translation>Zadejte text, který chcete vložit.</translation>
    </message>
    <message>
        <source>Please enter scrolling text to insert.</source>
        <translation>Zadejte běžící text, který chcete vložit.</translation>
    </message>
    <message>
        <source>Maximum text length is 400.</source>
        <translation>Text může mít nejvýše 400 znaků.</translation>
    </message>
    <message>
        <source>Velmora Corvex Files (*.cvx)</source>
        <translation>Soubory Velmora Corvex (*.cvx)</translation>
    </message>
    <message>
        <source>Unable to start Web browser !</source>
        <translation>Webový prohlížeč nelze spustit!</translation>
    </message>
    <message>
        <source>Unable to start email client!</source>
        <translation>Poštovní program nelze spustit!</translation>
    </message>
    <message>
        <source>The text cannot contain a double quote (&quot;), because a settings file cannot store it.</source>
        <translation>Text nesmí obsahovat dvojité uvozovky (&quot;), protože soubor nastavení je neumí uložit.</translation>
    </message>
    <message>
        <source>The text cannot contain a line break, because a settings file cannot store it.</source>
        <translation>Text nesmí obsahovat zalomení řádku, protože soubor nastavení ho neumí uložit.</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>Soubor nelze přečíst.</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>Soubor neexistuje.</translation>
    </message>
    <message>
        <source>This is a folder, not a settings file.</source>
        <translation>Toto je složka, ne soubor nastavení.</translation>
    </message>
    <message>
        <source>This is not a regular file.</source>
        <translation>Toto není běžný soubor.</translation>
    </message>
    <message>
        <source>The file is write-protected.</source>
        <translation>Soubor je chráněn proti zápisu.</translation>
    </message>
    <message>
        <source>The PI code must be four hexadecimal digits (0-9, A-F).</source>
        <translation>Kód PI musí mít čtyři šestnáctkové číslice (0-9, A-F).</translation>
    </message>
    <message>
        <source>The Program Type must be one of the entries 0 to 31.</source>
        <translation>Typ programu musí být jedna z položek 0 až 31.</translation>
    </message>
    <message>
        <source>The RDS time and date cannot be sent: the time must be hh:mm and the date DD/MM/YY.</source>
        <translation>Čas a datum RDS nelze odeslat: čas musí být hh:mm a datum DD/MM/RR.</translation>
    </message>
    <message>
        <source>The RadioText entry must be 1 to 50.</source>
        <translation>Položka RadioText musí být 1 až 50.</translation>
    </message>
</context>
<context>
    <name>corvex::EditSteps</name>
    <message>
        <source>field edit</source>
        <translation>úprava pole</translation>
    </message>
    <message>
        <source>change</source>
        <translation>změna</translation>
    </message>
    <message>
        <source>Read All</source>
        <translation>Číst vše</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Čtení</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Vymazání</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Synchronizace</translation>
    </message>
    <message>
        <source>clock change</source>
        <translation>změna času</translation>
    </message>
    <message>
        <source>cell edit</source>
        <translation>úprava buňky</translation>
    </message>
    <message>
        <source>loop delay change</source>
        <translation>změna doby zobrazení</translation>
    </message>
    <message>
        <source>Insert Text</source>
        <translation>Vložit text</translation>
    </message>
    <message>
        <source>Scrolling Text</source>
        <translation>Běžící text</translation>
    </message>
    <message>
        <source>schedule choice</source>
        <translation>volba v rozvrhu</translation>
    </message>
</context>
<context>
    <name>corvex::FindEncoderDialog</name>
    <message>
        <source>Find Encoder</source>
        <translation>Najít kodér</translation>
    </message>
    <message>
        <source>Start looks for the encoder on each port below, at %1 baud in this order, with the link check and the connect alone. A port that another program or a station service holds is left alone.</source>
        <translation>Spustit hledá kodér na každém portu níže, rychlostí %1 Bd v tomto pořadí, jen s kontrolou linky a připojením. Port, který drží jiný program nebo služba stanice, zůstane nedotčen.</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Popis</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Výsledek</translation>
    </message>
    <message>
        <source>This computer reports no serial port.</source>
        <translation>Tento počítač nehlásí žádný sériový port.</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Spustit</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>Z&amp;astavit</translation>
    </message>
    <message>
        <source>&amp;Use</source>
        <translation>&amp;Použít</translation>
    </message>
    <message>
        <source>Choose the selected encoder&apos;s port and baud rate</source>
        <translation>Zvolit port a rychlost vybraného kodéru</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Zavřít</translation>
    </message>
    <message>
        <source>waiting</source>
        <translation>čeká</translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>Hledání…</translation>
    </message>
    <message>
        <source>trying %1 baud…</source>
        <translation>zkouší %1 Bd…</translation>
    </message>
    <message>
        <source>Stopped before an encoder answered.</source>
        <translation>Zastaveno dříve, než kodér odpověděl.</translation>
    </message>
    <message>
        <source>No encoder answered on these ports.</source>
        <translation>Na těchto portech neodpověděl žádný kodér.</translation>
    </message>
    <message>
        <source>process %1</source>
        <translation>proces %1</translation>
    </message>
    <message>
        <source>found at %1 baud</source>
        <translation>nalezen při %1 Bd</translation>
    </message>
    <message>
        <source>answers at %1 baud but refuses the connect code</source>
        <translation>odpovídá při %1 Bd, ale odmítá kód připojení</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>bez odpovědi</translation>
    </message>
    <message>
        <source>not opened (%1)</source>
        <translation>neotevřen (%1)</translation>
    </message>
    <message>
        <source>held by %1, not probed</source>
        <translation>drží ho %1, nezkoušen</translation>
    </message>
    <message>
        <source>owned by the station service %1, not probed</source>
        <translation>patří službě stanice %1, nezkoušen</translation>
    </message>
    <message>
        <source>owned by the station service %1, not probed; use %2</source>
        <translation>patří službě stanice %1, nezkoušen; použijte %2</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>zastaveno</translation>
    </message>
    <message>
        <source>Found: %1 at %2 baud</source>
        <translation>Nalezen: %1 při %2 Bd</translation>
    </message>
    <message>
        <source>Found: %1 at %2 baud — %3</source>
        <translation>Nalezen: %1 při %2 Bd — %3</translation>
    </message>
</context>
<context>
    <name>corvex::GridTexts</name>
    <message>
        <source>Num</source>
        <translation>Č.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Čas</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Stránka</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Aktivní</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ano</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Ne</translation>
    </message>
</context>
<context>
    <name>corvex::LanguageMenu</name>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Jazyk</translation>
    </message>
    <message>
        <source>System (%1)</source>
        <translation>Systém (%1)</translation>
    </message>
    <message>
        <source>The window speaks %1 from the next start of Velmora Corvex.</source>
        <translation>Okno bude od příštího spuštění Velmora Corvex mluvit jazykem %1.</translation>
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
        <translation>Klient</translation>
    </message>
    <message>
        <source>Dir</source>
        <translation>Směr</translation>
    </message>
    <message>
        <source>Bytes (hex)</source>
        <translation>Bajty (hex)</translation>
    </message>
    <message>
        <source>Meaning</source>
        <translation>Význam</translation>
    </message>
    <message>
        <source>Fault</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>Line Monitor</source>
        <translation>Monitor linky</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>Pozastav&amp;it</translation>
    </message>
    <message>
        <source>Cle&amp;ar</source>
        <translation>V&amp;ymazat</translation>
    </message>
    <message>
        <source>Save as &amp;Text...</source>
        <translation>Uložit jako te&amp;xt...</translation>
    </message>
    <message>
        <source>Save as CSV...</source>
        <translation>Uložit jako CSV...</translation>
    </message>
    <message>
        <source>paused — newest row ↓</source>
        <translation>pozastaveno — nejnovější řádek ↓</translation>
    </message>
    <message>
        <source>Back to the newest row, following the new ones again</source>
        <translation>Zpět na nejnovější řádek a znovu sledovat nové</translation>
    </message>
    <message>
        <source>&amp;Line Monitor</source>
        <translation>&amp;Monitor linky</translation>
    </message>
    <message numerus="yes">
        <source>%n lines</source>
        <translation>
            <numerusform>%n řádek</numerusform>
            <numerusform>%n řádky</numerusform>
            <numerusform>%n řádků</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, the service&apos;s line not watched: %2</source>
        <translation>%1, linka služby nesledována: %2</translation>
    </message>
    <message>
        <source>%1, paused: %2 new</source>
        <translation>%1, pozastaveno: nových %2</translation>
    </message>
    <message>
        <source>Res&amp;ume</source>
        <translation>Pokračova&amp;t</translation>
    </message>
    <message>
        <source>Unable to save the line monitor to %1: %2</source>
        <translation>Monitor linky nelze uložit do %1: %2</translation>
    </message>
    <message>
        <source>Save the Line Monitor as CSV</source>
        <translation>Uložit monitor linky jako CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>Soubory CSV (*.csv);;Všechny soubory (*)</translation>
    </message>
    <message>
        <source>Save the Line Monitor as Text</source>
        <translation>Uložit monitor linky jako text</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <translation>Textové soubory (*.txt);;Všechny soubory (*)</translation>
    </message>
</context>
<context>
    <name>corvex::MainWindow</name>
    <message>
        <source>Receiver Preview</source>
        <translation>Náhled přijímače</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Stop after the exchange in flight (Esc)</source>
        <translation>Zastavit po probíhající výměně (Esc)</translation>
    </message>
    <message>
        <source>closing</source>
        <extracomment>Completes &quot;Save them before %2?&quot;</extracomment>
        <translation>zavřením</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Zpět</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Zpět: %1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>Zno&amp;vu</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>Zno&amp;vu: %1</translation>
    </message>
    <message>
        <source>opening another file</source>
        <extracomment>Completes &quot;Save them before %2?&quot;</extracomment>
        <translation>otevřením jiného souboru</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Bez názvu</translation>
    </message>
    <message>
        <source>The settings in &quot;%1&quot; have changed.

Save them before %2?</source>
        <translation>Nastavení v „%1“ se změnila.

Uložit je před %2?</translation>
    </message>
    <message>
        <source>Reading from the encoder replaces edits that were neither sent nor saved:
%1

Read anyway?</source>
        <translation>Čtení z kodéru nahradí úpravy, které nebyly odeslány ani uloženy:
%1

Přesto číst?</translation>
    </message>
    <message>
        <source>&amp;Read Anyway</source>
        <translation>&amp;Přesto číst</translation>
    </message>
    <message>
        <source>&amp;Send Anyway</source>
        <translation>Přesto &amp;odeslat</translation>
    </message>
    <message>
        <source>Find Encoder...</source>
        <translation>Najít kodér...</translation>
    </message>
    <message>
        <source>No port chosen yet: %1</source>
        <translation>Zatím není zvolen port: %1</translation>
    </message>
    <message>
        <source>%1: no such device. %2</source>
        <translation>%1: zařízení neexistuje. %2</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Soubor</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nový</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Otevřít</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Uložit</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; no longer exists. It has been taken off the recent files.</source>
        <translation>Soubor „%1“ už neexistuje. Byl odebrán z nedávných souborů.</translation>
    </message>
    <message>
        <source>Save &amp;As</source>
        <translation>Uložit &amp;jako</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Konec</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>Úpr&amp;avy</translation>
    </message>
    <message>
        <source>&amp;Connection</source>
        <translation>S&amp;pojení</translation>
    </message>
    <message>
        <source>&amp;Read All</source>
        <translation>&amp;Číst vše</translation>
    </message>
    <message>
        <source>&amp;Send All</source>
        <translation>&amp;Odeslat vše</translation>
    </message>
    <message>
        <source>Send &amp;Changes</source>
        <translation>Odeslat &amp;změny</translation>
    </message>
    <message>
        <source>Co&amp;mpare with Encoder</source>
        <translation>&amp;Porovnat s kodérem</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Možnosti</translation>
    </message>
    <message>
        <source>Windows-1252 (as typed)</source>
        <translation>Windows-1252 (jak je napsáno)</translation>
    </message>
    <message>
        <source>RDS character set</source>
        <translation>Znaková sada RDS</translation>
    </message>
    <message>
        <source>&amp;Find Encoder...</source>
        <translation>&amp;Najít kodér...</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Zobrazit</translation>
    </message>
    <message>
        <source>&amp;Receiver Preview</source>
        <translation>&amp;Náhled přijímače</translation>
    </message>
    <message>
        <source>Status &amp;History</source>
        <translation>&amp;Historie stavu</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Nápověda</translation>
    </message>
    <message>
        <source>Velmora &amp;Website</source>
        <translation>&amp;Web Velmora</translation>
    </message>
    <message>
        <source>Velmora &amp;Email</source>
        <translation>&amp;E-mail Velmora</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;O aplikaci</translation>
    </message>
    <message>
        <source>starting new settings</source>
        <extracomment>Completes &quot;Save them before %2?&quot;</extracomment>
        <translation>založením nových nastavení</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Odeslat</translation>
    </message>
    <message>
        <source>Verification: every %1, no pass yet</source>
        <translation>Ověřování: každých %1, zatím bez průchodu</translation>
    </message>
    <message>
        <source>Verification: every %1, last %2: %3</source>
        <translation>Ověřování: každých %1, naposledy %2: %3</translation>
    </message>
    <message>
        <source>Verification: off</source>
        <translation>Ověřování: vypnuto</translation>
    </message>
    <message>
        <source>%1: the encoder holds &quot;%2&quot;, the record says &quot;%3&quot;</source>
        <translation>%1: kodér obsahuje „%2“, záznam uvádí „%3“</translation>
    </message>
    <message>
        <source>Encoder memory was reset</source>
        <translation>Paměť kodéru byla vynulována</translation>
    </message>
    <message>
        <source>Encoder differs from the record: 1 item</source>
        <translation>Kodér se liší od záznamu: 1 položka</translation>
    </message>
    <message numerus="yes">
        <source>Encoder differs from the record: %n items</source>
        <translation>
            <numerusform>Kodér se liší od záznamu: %n položka</numerusform>
            <numerusform>Kodér se liší od záznamu: %n položky</numerusform>
            <numerusform>Kodér se liší od záznamu: %n položek</numerusform>
        </translation>
    </message>
    <message>
        <source>Verification failed</source>
        <translation>Ověření selhalo</translation>
    </message>
    <message>
        <source>Record %1</source>
        <translation>Záznam %1</translation>
    </message>
    <message>
        <source>Record confirmed %1</source>
        <translation>Záznam potvrzen %1</translation>
    </message>
    <message>
        <source> (and %1 more)</source>
        <translation> (a %1 další)</translation>
    </message>
    <message>
        <source>Cancel the exchange with the encoder</source>
        <translation>Zrušit komunikaci s kodérem</translation>
    </message>
    <message>
        <source>&amp;Manual</source>
        <translation>&amp;Příručka</translation>
    </message>
    <message>
        <source>Manual for This &amp;Tab</source>
        <translation>Příručka k této &amp;kartě</translation>
    </message>
    <message>
        <source>&amp;Keyboard Shortcuts</source>
        <translation>Klávesové &amp;zkratky</translation>
    </message>
</context>
<context>
    <name>corvex::ManualHelp</name>
    <message>
        <source>The manual was not found. It was looked for in:</source>
        <translation>Příručka nebyla nalezena. Hledáno v:</translation>
    </message>
</context>
<context>
    <name>corvex::NetworkPortDialog</name>
    <message>
        <source>Network Port</source>
        <translation>Síťový port</translation>
    </message>
    <message>
        <source>device server name or address</source>
        <translation>název nebo adresa serveru portů</translation>
    </message>
    <message>
        <source>A serial device server in raw TCP mode. Raw TCP carries no authentication: use it on the station&apos;s private network or through a VPN.</source>
        <translation>Server sériových portů v režimu surového TCP. Surové TCP nemá ověřování: používejte ho v soukromé síti stanice nebo přes VPN.</translation>
    </message>
    <message>
        <source>&amp;Host:</source>
        <translation>&amp;Hostitel:</translation>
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
        <translation>Síťový &amp;port...</translation>
    </message>
    <message>
        <source>Station &amp;Service...</source>
        <translation>Služba &amp;stanice...</translation>
    </message>
    <message>
        <source> (no such device)</source>
        <translation> (zařízení neexistuje)</translation>
    </message>
    <message>
        <source>Station &amp;Service (%1)...</source>
        <translation>Služba &amp;stanice (%1)...</translation>
    </message>
    <message>
        <source>&amp;Network Port (%1)...</source>
        <translation>Síťový &amp;port (%1)...</translation>
    </message>
</context>
<context>
    <name>corvex::PsnTab</name>
    <message>
        <source>The segment&apos;s place in its column: under &quot;11-20&quot;, 3 is segment 13</source>
        <translation>Místo segmentu ve sloupci: pod „11-20“ je 3 segment 13</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Stránka %1</translation>
    </message>
    <message>
        <source>Insert Text</source>
        <translation>Vložit text</translation>
    </message>
    <message>
        <source>Scrolling Text</source>
        <translation>Běžící text</translation>
    </message>
    <message>
        <source>Make Active</source>
        <translation>Aktivovat</translation>
    </message>
    <message>
        <source>&amp;Read</source>
        <translation>&amp;Číst</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Odeslat</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>&amp;Vymazat</translation>
    </message>
    <message>
        <source>Loop delay of the selected page</source>
        <translation>Doba zobrazení vybrané stránky</translation>
    </message>
    <message>
        <source>Loop &amp;delay</source>
        <translation>&amp;Doba</translation>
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
        <translation>Chyba při ukládání souboru %1
%2</translation>
    </message>
    <message>
        <source>Error opening file %1
%2</source>
        <translation>Chyba při otevírání souboru %1
%2</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Uložit jako</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Otevřít</translation>
    </message>
    <message>
        <source>Not allowed: %1</source>
        <translation>Nepovoleno: %1</translation>
    </message>
</context>
<context>
    <name>corvex::RadioMarks</name>
    <message>
        <source>A radio shows: %1</source>
        <translation>Přijímač zobrazí: %1</translation>
    </message>
</context>
<context>
    <name>corvex::RadioTextTab</name>
    <message>
        <source>Enable</source>
        <translation>Zapnout</translation>
    </message>
    <message>
        <source>&amp;Read</source>
        <translation>&amp;Číst</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Odeslat</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>&amp;Vymazat</translation>
    </message>
    <message>
        <source>Send This Entry</source>
        <translation>Odeslat tuto položku</translation>
    </message>
    <message>
        <source>Read This Entry</source>
        <translation>Číst tuto položku</translation>
    </message>
</context>
<context>
    <name>corvex::RadioTextUse</name>
    <message>
        <source>Not broadcast: the entry has no Time, so it goes out as not in use.</source>
        <translation>Nevysílá se: položka nemá čas, proto odchází jako nepoužitá.</translation>
    </message>
    <message>
        <source>Not broadcast: Time %1 marks the entry as not in use.</source>
        <translation>Nevysílá se: čas %1 označuje položku jako nepoužitou.</translation>
    </message>
    <message>
        <source>Not broadcast: Time &quot;%1&quot; is not a number from 1 to 99, so the entry goes out as not in use.</source>
        <translation>Nevysílá se: čas „%1“ není číslo od 1 do 99, proto položka odchází jako nepoužitá.</translation>
    </message>
</context>
<context>
    <name>corvex::ReceiverPreview</name>
    <message>
        <source>schedule</source>
        <translation>rozvrh</translation>
    </message>
    <message>
        <source>made active</source>
        <translation>aktivovaná</translation>
    </message>
    <message>
        <source>no schedule, none made active</source>
        <translation>bez rozvrhu i aktivované stránky</translation>
    </message>
    <message>
        <source>%1: not known; the encoder has not confirmed it since the port was chosen or the settings were opened</source>
        <translation>%1: neznámé; kodér to nepotvrdil od volby portu nebo otevření nastavení</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Hudba</translation>
    </message>
    <message>
        <source>Speech</source>
        <translation>Slovo</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pauza</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Další</translation>
    </message>
    <message>
        <source>Show the next segment or RadioText entry now</source>
        <translation>Ukázat hned další segment nebo položku RadioText</translation>
    </message>
    <message>
        <source>RBDS programme types</source>
        <translation>Typy PTY RBDS</translation>
    </message>
    <message>
        <source>The programme type names of North American (RBDS) radios</source>
        <translation>Názvy typů programu severoamerických přijímačů (RBDS)</translation>
    </message>
    <message>
        <source>On air:</source>
        <translation>Ve vysílání:</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Přehrát</translation>
    </message>
    <message>
        <source>Segment %1</source>
        <translation>Segment %1</translation>
    </message>
    <message>
        <source>Radiotext entry %1</source>
        <translation>Položka Radiotextu %1</translation>
    </message>
    <message>
        <source>Page %1 (%2)</source>
        <translation>Stránka %1 (%2)</translation>
    </message>
    <message>
        <source>Nothing to warn of.</source>
        <translation>Žádná varování.</translation>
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
        <translation>Rozvrh %1: stránka %2 nemá žádný použitý segment</translation>
    </message>
    <message>
        <source>Radiotext entry %1: %2 has time %3, not broadcast</source>
        <translation>Položka Radiotextu %1: %2 má čas %3, nevysílá se</translation>
    </message>
    <message>
        <source>Radiotext entry %1: %2 has time that is not a number: %3, not broadcast</source>
        <translation>Položka Radiotextu %1: %2 má čas, který není číslo: %3, nevysílá se</translation>
    </message>
    <message>
        <source>PSN page %1: on air now (%2) with an empty PS</source>
        <translation>PSN stránka %1: nyní ve vysílání (%2) s prázdným PS</translation>
    </message>
    <message numerus="yes">
        <source>PSN page %1: %n segments change every %2 s; a loop delay of %3 s or more is easier to read on a radio</source>
        <translation>
            <numerusform>PSN stránka %1: %n segment se mění každé %2 s; s dobou zobrazení %3 s a více se v rádiu čte snáze</numerusform>
            <numerusform>PSN stránka %1: %n segmenty se mění každé %2 s; s dobou zobrazení %3 s a více se v rádiu čtou snáze</numerusform>
            <numerusform>PSN stránka %1: %n segmentů se mění každé %2 s; s dobou zobrazení %3 s a více se v rádiu čtou snáze</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>corvex::RecentFilesMenu</name>
    <message>
        <source>Open &amp;Recent</source>
        <translation>Nedávno otevř&amp;ené</translation>
    </message>
    <message>
        <source>&amp;Clear Recent</source>
        <translation>&amp;Vymazat seznam</translation>
    </message>
</context>
<context>
    <name>corvex::ScheduleTab</name>
    <message>
        <source>&amp;Read</source>
        <translation>&amp;Číst</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Odeslat</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>&amp;Vymazat</translation>
    </message>
</context>
<context>
    <name>corvex::ShortcutsDialog</name>
    <message>
        <source>%1 tab</source>
        <comment>a group of the list: the controls of a main tab</comment>
        <translation>Karta %1</translation>
    </message>
    <message>
        <source>Window</source>
        <comment>a group of the list: keys of the window itself</comment>
        <translation>Okno</translation>
    </message>
    <message>
        <source>%1 menu</source>
        <comment>a group of the list: a menu&apos;s entries; %1 is its path</comment>
        <translation>Nabídka %1</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Klávesové zkratky</translation>
    </message>
    <message>
        <source>Entry or control</source>
        <translation>Položka nebo prvek</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Zkratka</translation>
    </message>
    <message>
        <source>Mnemonic</source>
        <translation>Přístupová klávesa</translation>
    </message>
</context>
<context>
    <name>corvex::StationServiceDialog</name>
    <message>
        <source>the socket path is missing</source>
        <translation>chybí cesta k soketu</translation>
    </message>
    <message>
        <source>the socket path must start with /</source>
        <translation>cesta k soketu musí začínat /</translation>
    </message>
    <message>
        <source>the socket&apos;s name is missing</source>
        <translation>chybí název soketu</translation>
    </message>
    <message>
        <source>&amp;Local socket</source>
        <translation>&amp;Místní soket</translation>
    </message>
    <message>
        <source>&amp;Remote station</source>
        <translation>&amp;Vzdálená stanice</translation>
    </message>
    <message>
        <source>Station Service</source>
        <translation>Služba stanice</translation>
    </message>
    <message>
        <source>the system&apos;s authorities</source>
        <translation>certifikační autority systému</translation>
    </message>
    <message>
        <source>The station service (corvexd) that owns the encoder&apos;s line. The window takes its turn there, and its character set, port and baud rate are the service&apos;s. A remote station is reached over TLS with a token: give the file that holds it; the token itself is not kept here.</source>
        <translation>Služba stanice (corvexd), které patří linka kodéru. Okno tam čeká, až na něj přijde řada; znaková sada, port a rychlost jsou ty služby. Vzdálená stanice se dosáhne přes TLS s tokenem: zadejte soubor, který ho obsahuje; samotný token se zde neuchovává.</translation>
    </message>
    <message>
        <source>&amp;Socket:</source>
        <translation>&amp;Soket:</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>P&amp;rocházet...</translation>
    </message>
    <message>
        <source>Bro&amp;wse...</source>
        <translation>Procház&amp;et...</translation>
    </message>
    <message>
        <source>&amp;Host:</source>
        <translation>&amp;Hostitel:</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Port:</translation>
    </message>
    <message>
        <source>&amp;Token file:</source>
        <translation>Soubor &amp;tokenu:</translation>
    </message>
    <message>
        <source>&amp;CA file:</source>
        <translation>Soubor &amp;CA:</translation>
    </message>
    <message>
        <source>Ca&amp;ncel</source>
        <translation>Zr&amp;ušit</translation>
    </message>
    <message>
        <source>Token File</source>
        <translation>Soubor tokenu</translation>
    </message>
    <message>
        <source>CA File</source>
        <translation>Soubor CA</translation>
    </message>
    <message>
        <source>the host is missing</source>
        <translation>chybí hostitel</translation>
    </message>
    <message>
        <source>the port is missing</source>
        <translation>chybí port</translation>
    </message>
    <message>
        <source>the token file is missing</source>
        <translation>chybí soubor tokenu</translation>
    </message>
    <message>
        <source>the token file cannot be read</source>
        <translation>soubor tokenu nelze přečíst</translation>
    </message>
    <message>
        <source>the CA file cannot be read</source>
        <translation>soubor CA nelze přečíst</translation>
    </message>
</context>
<context>
    <name>corvex::StatusHistory</name>
    <message>
        <source>Status History</source>
        <translation>Historie stavu</translation>
    </message>
</context>
<context>
    <name>corvex::StatusTexts</name>
    <message>
        <source>Traffic announcement</source>
        <translation>Dopravní hlášení</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>Hodiny</translation>
    </message>
    <message>
        <source>Radiotext</source>
        <translation>Radiotext</translation>
    </message>
    <message>
        <source>page %1</source>
        <translation>stránka %1</translation>
    </message>
    <message>
        <source>entry</source>
        <translation>položka</translation>
    </message>
    <message>
        <source>tab</source>
        <translation>karta</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Základní</translation>
    </message>
    <message>
        <source>PSN page 1</source>
        <translation>PSN stránka 1</translation>
    </message>
    <message>
        <source>PSN pages 1%1%2</source>
        <translation>PSN stránky 1%1%2</translation>
    </message>
    <message>
        <source>Schedule %1</source>
        <translation>Rozvrh %1</translation>
    </message>
    <message>
        <source>Schedule %1%2%3</source>
        <translation>Rozvrh %1%2%3</translation>
    </message>
    <message>
        <source>nothing read, all kept as it was</source>
        <translation>nic nepřečteno, vše beze změny</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 a %2</translation>
    </message>
    <message>
        <source>%1 read, the rest kept as it was</source>
        <translation>přečteno: %1, zbytek beze změny</translation>
    </message>
    <message>
        <source> (Edit → Undo Read All goes back)</source>
        <translation> (Úpravy → Zpět: Číst vše to vrátí)</translation>
    </message>
    <message>
        <source> %1 baud</source>
        <translation> %1 Bd</translation>
    </message>
    <message>
        <source> (operator token)</source>
        <translation> (token operátora)</translation>
    </message>
    <message>
        <source> (monitor token)</source>
        <translation> (token pozorovatele)</translation>
    </message>
    <message>
        <source>, %1 baud</source>
        <translation>, %1 Bd</translation>
    </message>
    <message>
        <source>Waiting for the line: %1 is sending (%2 ahead)</source>
        <translation>Čeká se na linku: %1 odesílá (%2 před)</translation>
    </message>
    <message>
        <source>%1 %2 of %3: %4</source>
        <translation>%1 %2 z %3: %4</translation>
    </message>
    <message>
        <source>%1 done %2</source>
        <translation>%1 hotovo %2</translation>
    </message>
    <message>
        <source>%1 cancelled at %2</source>
        <translation>%1 zrušeno u: %2</translation>
    </message>
    <message>
        <source>%1 stopped at %2</source>
        <translation>%1 zastaveno u: %2</translation>
    </message>
    <message>
        <source>%1 refused</source>
        <translation>%1 odmítnuto</translation>
    </message>
    <message>
        <source>%1 cancelled</source>
        <translation>%1 zrušeno</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 selhalo</translation>
    </message>
    <message>
        <source>%1 cancelled, %2 kept as it was</source>
        <translation>%1 zrušeno, %2 beze změny</translation>
    </message>
    <message>
        <source>%1 failed, %2 kept as it was</source>
        <translation>%1 selhalo, %2 beze změny</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n items sent (TA aside)</source>
        <translation>
            <numerusform>odesláno %1 z %n položky (mimo TA)</numerusform>
            <numerusform>odesláno %1 z %n položek (mimo TA)</numerusform>
            <numerusform>odesláno %1 z %n položek (mimo TA)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Nothing is known about what the encoder holds: Send Changes will send all %n items (TA aside). Send them?</source>
        <translation>
            <numerusform>Obsah kodéru není znám: Odeslat změny odešle %n položku (mimo TA). Odeslat?</numerusform>
            <numerusform>Obsah kodéru není znám: Odeslat změny odešle všechny %n položky (mimo TA). Odeslat?</numerusform>
            <numerusform>Obsah kodéru není znám: Odeslat změny odešle všech %n položek (mimo TA). Odeslat?</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 changed: TA, clock and RadioText not known, %2:%3</source>
        <translation>Změna: %1; TA, hodiny a RadioText neznámé, %2:%3</translation>
    </message>
    <message>
        <source>Another port, baud rate or character set may reach another encoder: a read or send that carries the switches shows them again</source>
        <translation>Jiný port, rychlost nebo znaková sada může vést k jinému kodéru: čtení nebo odeslání, které nese přepínače, je znovu ukáže</translation>
    </message>
    <message>
        <source>%1 on, %2:%3</source>
        <translation>%1 zap., %2:%3</translation>
    </message>
    <message>
        <source>%1 off, %2:%3</source>
        <translation>%1 vyp., %2:%3</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Baud rate</source>
        <translation>Rychlost</translation>
    </message>
    <message>
        <source>Network port</source>
        <translation>Síťový port</translation>
    </message>
    <message>
        <source>Character set</source>
        <translation>Znaková sada</translation>
    </message>
</context>
<context>
    <name>corvex::SwitchMarks</name>
    <message>
        <source>The encoder&apos;s state is not known until a read or send</source>
        <translation>Stav kodéru není znám až do čtení nebo odeslání</translation>
    </message>
    <message>
        <source>The encoder confirmed: on</source>
        <translation>Kodér potvrdil: zapnuto</translation>
    </message>
    <message>
        <source>The encoder confirmed: off</source>
        <translation>Kodér potvrdil: vypnuto</translation>
    </message>
</context>
<context>
    <name>corvex::TextInputDialog</name>
    <message>
        <source> — %1 too many</source>
        <translation> — o %1 navíc</translation>
    </message>
</context>
<context>
    <name>corvex::WeekLegend</name>
    <message>
        <source>The slot is enabled: the schedule plays its page</source>
        <translation>Hodina je aktivní: rozvrh vysílá její stránku</translation>
    </message>
    <message>
        <source>scheduled</source>
        <translation>v rozvrhu</translation>
    </message>
    <message>
        <source>The slot is not enabled: the page made active plays, else page 1</source>
        <translation>Hodina není aktivní: vysílá se aktivovaná stránka, jinak stránka 1</translation>
    </message>
    <message>
        <source>not enabled: fallback page</source>
        <translation>neaktivní: náhradní stránka</translation>
    </message>
    <message>
        <source>The hour of the PC&apos;s clock</source>
        <translation>Hodina podle hodin PC</translation>
    </message>
    <message>
        <source>now</source>
        <translation>nyní</translation>
    </message>
    <message>
        <source>pages</source>
        <translation>stránky</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Stránka %1</translation>
    </message>
</context>
<context>
    <name>corvex::WeekMap</name>
    <message>
        <source>schedule</source>
        <translation>rozvrh</translation>
    </message>
    <message>
        <source>slot not enabled: the page made active</source>
        <translation>hodina neaktivní: aktivovaná stránka</translation>
    </message>
    <message>
        <source>slot not enabled: page 1</source>
        <translation>hodina neaktivní: stránka 1</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Po</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Út</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>St</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Čt</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Pá</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>So</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Ne</translation>
    </message>
    <message>
        <source>%1 %2:00</source>
        <translation>%1 %2:00</translation>
    </message>
    <message>
        <source>%1: page %2 (%3)</source>
        <translation>%1: stránka %2 (%3)</translation>
    </message>
</context>
<context>
    <name>corvex::WeekView</name>
    <message>
        <source>On air now: page %1 all week</source>
        <translation>Nyní ve vysílání: stránka %1 celý týden</translation>
    </message>
    <message>
        <source>On air now: page %1 until %2, then page %3</source>
        <translation>Nyní ve vysílání: stránka %1 do %2, pak stránka %3</translation>
    </message>
    <message>
        <source>On air now: page %1 until %2 %3, then page %4</source>
        <translation>Nyní ve vysílání: stránka %1 do: %2 %3, pak stránka %4</translation>
    </message>
</context>
</TS>
