<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL" sourcelanguage="en">
<context>
    <name>corvex::AboutDialog</name>
    <message>
        <source>About %1</source>
        <translation>O programie %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Wersja %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Copyright © Velmora. Free software under the GNU General Public License, version 3 or (at your option) any later version (GPL-3.0-or-later); it comes with no warranty.</source>
        <translation>Copyright © Velmora. Wolne oprogramowanie na licencji GNU General Public License w wersji 3 lub (według uznania) dowolnej późniejszej (GPL-3.0-or-later); bez jakiejkolwiek gwarancji.</translation>
    </message>
    <message>
        <source>Prepares the RDS data of a Tesselink encoder (identification, programme type, traffic flags, alternative frequencies, clock time, PS pages, RadioText and the weekly schedule) and exchanges it with the encoder over a serial line.</source>
        <translation>Przygotowuje dane RDS kodera Tesselink (identyfikacja, typ programu, flagi ruchu drogowego, częstotliwości alternatywne, czas, strony PS, RadioText i harmonogram tygodniowy) i wymienia je z koderem przez łącze szeregowe.</translation>
    </message>
</context>
<context>
    <name>corvex::AfCheck</name>
    <message>
        <source>%1 and %2</source>
        <translation>%1 i %2</translation>
    </message>
    <message>
        <source>Not broadcast: %1 MHz is outside %2 to %3 MHz; it goes out as 0 (no frequency).</source>
        <translation>Nie nadawane: %1 MHz leży poza zakresem %2–%3 MHz; wychodzi jako 0 (brak częstotliwości).</translation>
    </message>
    <message>
        <source>Not broadcast: &quot;%1&quot; is not a frequency; it goes out as 0 (no frequency).</source>
        <translation>Nie nadawane: „%1” nie jest częstotliwością; wychodzi jako 0 (brak częstotliwości).</translation>
    </message>
    <message>
        <source>Goes out as %1 MHz, the nearest 0.1 MHz step.</source>
        <translation>Wychodzi jako %1 MHz, najbliższy krok 0,1 MHz.</translation>
    </message>
    <message>
        <source>AF %1</source>
        <translation>AF %1</translation>
    </message>
    <message>
        <source>%1 is outside %2–%3 MHz and goes out as no frequency.</source>
        <translation>%1 leży poza zakresem %2–%3 MHz i wychodzi jako brak częstotliwości.</translation>
    </message>
    <message>
        <source>%1 are outside %2–%3 MHz and go out as no frequency.</source>
        <translation>%1 leżą poza zakresem %2–%3 MHz i wychodzą jako brak częstotliwości.</translation>
    </message>
    <message>
        <source>%1 is not a frequency and goes out as no frequency.</source>
        <translation>%1 nie jest częstotliwością i wychodzi jako brak częstotliwości.</translation>
    </message>
    <message>
        <source>%1 are not frequencies and go out as no frequency.</source>
        <translation>%1 nie są częstotliwościami i wychodzą jako brak częstotliwości.</translation>
    </message>
    <message>
        <source>%1 Send anyway?</source>
        <translation>%1 Wysłać mimo to?</translation>
    </message>
    <message>
        <source>Cannot be sent: the PI code must be four hexadecimal digits (0-9, A-F).</source>
        <translation>Nie można wysłać: kod PI musi mieć cztery cyfry szesnastkowe (0-9, A-F).</translation>
    </message>
</context>
<context>
    <name>corvex::BasicTab</name>
    <message>
        <source>Identification</source>
        <translation>Identyfikacja</translation>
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
        <translation>Muzyka/Mowa</translation>
    </message>
    <message>
        <source>Traffic</source>
        <translation>Ruch drogowy</translation>
    </message>
    <message>
        <source>Traffic Program</source>
        <translation>Program drogowy (TP)</translation>
    </message>
    <message>
        <source>Traffic Announcement</source>
        <translation>Komunikat drogowy (TA)</translation>
    </message>
    <message>
        <source>Time and Date</source>
        <translation>Czas i data</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Synchronizuj</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Zmień</translation>
    </message>
    <message>
        <source>Send CT Information</source>
        <translation>Wysyłaj czas (CT)</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Włącz</translation>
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
        <translation>Dekoder (DI)</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>Stereo</translation>
    </message>
    <message>
        <source>Artificial Head</source>
        <translation>Sztuczna głowa</translation>
    </message>
    <message>
        <source>Compressed</source>
        <translation>Kompresja</translation>
    </message>
    <message>
        <source>Dynamic PTY</source>
        <translation>Dynamiczny PTY</translation>
    </message>
    <message>
        <source>Alternative Frequencies</source>
        <translation>Częstotliwości AF</translation>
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
        <translation>&amp;Czytaj</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>Wy&amp;ślij</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>W&amp;yczyść</translation>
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
        <translation>&amp;Anuluj</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Zamknij</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Zapisz</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Odrzuć</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Tak</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nie</translation>
    </message>
</context>
<context>
    <name>corvex::ClockDialog</name>
    <message>
        <source>Modify RDS Time and Date</source>
        <translation>Zmiana czasu i daty RDS</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Anuluj</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Czas</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Przesunięcie</translation>
    </message>
</context>
<context>
    <name>corvex::CompareDialog</name>
    <message>
        <source>Compare with Encoder</source>
        <translation>Porównanie z koderem</translation>
    </message>
    <message>
        <source>The encoder holds what these settings would send.</source>
        <translation>Koder zawiera to, co wysłałyby te ustawienia.</translation>
    </message>
    <message numerus="yes">
        <source>%n value(s) differ. Double-click one to go to it.</source>
        <translation>
            <numerusform>%n wartość się różni. Dwukrotne kliknięcie przechodzi do niej.</numerusform>
            <numerusform>%n wartości się różnią. Dwukrotne kliknięcie przechodzi do wartości.</numerusform>
            <numerusform>%n wartości się różni. Dwukrotne kliknięcie przechodzi do wartości.</numerusform>
        </translation>
    </message>
    <message>
        <source>Where</source>
        <translation>Gdzie</translation>
    </message>
    <message>
        <source>These settings</source>
        <translation>Te ustawienia</translation>
    </message>
    <message>
        <source>Encoder</source>
        <translation>Koder</translation>
    </message>
    <message>
        <source>&amp;Take Encoder&apos;s Values</source>
        <translation>Przejmij wartości &amp;kodera</translation>
    </message>
    <message>
        <source>Replaces the settings with the encoder&apos;s values where they differ; Edit → Undo takes them back in one step</source>
        <translation>Zastępuje ustawienia wartościami kodera tam, gdzie się różnią; Edycja → Cofnij przywraca je w jednym kroku</translation>
    </message>
    <message>
        <source>&amp;Send Mine</source>
        <translation>Wyślij &amp;moje</translation>
    </message>
</context>
<context>
    <name>corvex::CoreNames</name>
    <message>
        <source>Monday</source>
        <translation>Poniedziałek</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Wtorek</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Środa</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Czwartek</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Piątek</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Sobota</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Niedziela</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Podstawowe</translation>
    </message>
    <message>
        <source>PSN page %1</source>
        <translation>PSN strona %1</translation>
    </message>
    <message>
        <source>Schedule %1</source>
        <translation>Harmonogram %1</translation>
    </message>
    <message>
        <source>Radiotext</source>
        <translation>Radiotekst</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Sprawdzenie</translation>
    </message>
    <message>
        <source>Read All</source>
        <translation>Odczytaj wszystko</translation>
    </message>
    <message>
        <source>Send All</source>
        <translation>Wyślij wszystko</translation>
    </message>
    <message>
        <source>Send Changes</source>
        <translation>Wyślij zmiany</translation>
    </message>
    <message>
        <source>Compare with Encoder</source>
        <translation>Porównanie z koderem</translation>
    </message>
    <message>
        <source>Read Basic</source>
        <translation>Odczytaj podstawowe</translation>
    </message>
    <message>
        <source>Send Basic</source>
        <translation>Wyślij podstawowe</translation>
    </message>
    <message>
        <source>Read PSN</source>
        <translation>Odczytaj PSN</translation>
    </message>
    <message>
        <source>Send PSN</source>
        <translation>Wyślij PSN</translation>
    </message>
    <message>
        <source>Make Active</source>
        <translation>Aktywuj</translation>
    </message>
    <message>
        <source>Read Schedule</source>
        <translation>Odczytaj harmonogram</translation>
    </message>
    <message>
        <source>Send Schedule</source>
        <translation>Wyślij harmonogram</translation>
    </message>
    <message>
        <source>Read Radiotext</source>
        <translation>Odczytaj radiotekst</translation>
    </message>
    <message>
        <source>Send Radiotext</source>
        <translation>Wyślij radiotekst</translation>
    </message>
    <message>
        <source>Read Radiotext entry %1</source>
        <translation>Odczytaj wpis radiotekstu %1</translation>
    </message>
    <message>
        <source>Send Radiotext entry %1</source>
        <translation>Wyślij wpis radiotekstu %1</translation>
    </message>
    <message>
        <source>Traffic announcement</source>
        <translation>Komunikat drogowy</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>Zegar</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Porównanie</translation>
    </message>
    <message>
        <source>0 None</source>
        <translation>0 Brak</translation>
    </message>
    <message>
        <source>1 News</source>
        <translation>1 Wiadomości</translation>
    </message>
    <message>
        <source>2 Affairs</source>
        <translation>2 Publicystyka</translation>
    </message>
    <message>
        <source>3 Information</source>
        <translation>3 Informacje</translation>
    </message>
    <message>
        <source>4 Sport</source>
        <translation>4 Sport</translation>
    </message>
    <message>
        <source>5 Education</source>
        <translation>5 Edukacja</translation>
    </message>
    <message>
        <source>6 Drama</source>
        <translation>6 Słuchowisko</translation>
    </message>
    <message>
        <source>7 Culture</source>
        <translation>7 Kultura</translation>
    </message>
    <message>
        <source>8 Science</source>
        <translation>8 Nauka</translation>
    </message>
    <message>
        <source>9 Varied</source>
        <translation>9 Rozmaitości</translation>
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
        <translation>12 Lekka muzyka</translation>
    </message>
    <message>
        <source>13 Light Music</source>
        <translation>13 Lekka klasyka</translation>
    </message>
    <message>
        <source>14 Classics</source>
        <translation>14 Klasyka</translation>
    </message>
    <message>
        <source>15 Other Music</source>
        <translation>15 Inna muzyka</translation>
    </message>
    <message>
        <source>16 Weather</source>
        <translation>16 Pogoda</translation>
    </message>
    <message>
        <source>17 Finance</source>
        <translation>17 Finanse</translation>
    </message>
    <message>
        <source>18 Children</source>
        <translation>18 Dla dzieci</translation>
    </message>
    <message>
        <source>19 Social</source>
        <translation>19 Społeczne</translation>
    </message>
    <message>
        <source>20 Religion</source>
        <translation>20 Religia</translation>
    </message>
    <message>
        <source>21 Phone In</source>
        <translation>21 Telefony</translation>
    </message>
    <message>
        <source>22 Travel</source>
        <translation>22 Podróże</translation>
    </message>
    <message>
        <source>23 Leisure</source>
        <translation>23 Rozrywka</translation>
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
        <translation>26 Muzyka narodowa</translation>
    </message>
    <message>
        <source>27 Oldies</source>
        <translation>27 Przeboje dawne</translation>
    </message>
    <message>
        <source>28 Folk</source>
        <translation>28 Ludowa</translation>
    </message>
    <message>
        <source>29 Documentary</source>
        <translation>29 Dokument</translation>
    </message>
    <message>
        <source>30 Test</source>
        <translation>30 Test alarmu</translation>
    </message>
    <message>
        <source>31 Alarm</source>
        <translation>31 Alarm</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Muzyka</translation>
    </message>
    <message>
        <source>Speech</source>
        <translation>Mowa</translation>
    </message>
    <message>
        <source>PSN</source>
        <translation>PSN</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Harmonogram</translation>
    </message>
</context>
<context>
    <name>corvex::CoreTexts</name>
    <message>
        <source>Unable to open Communications Port

Possible causes :
Incorrect comm port selection
Port already opened by another application</source>
        <translation>Nie można otworzyć portu komunikacyjnego

Możliwe przyczyny:
Wybrano niewłaściwy port
Port jest już otwarty przez inną aplikację</translation>
    </message>
    <message>
        <source>Unable to close Communications Port</source>
        <translation>Nie można zamknąć portu komunikacyjnego</translation>
    </message>
    <message>
        <source>Unable to communicate with Tesselink

Possible causes :
Power supply is off
Serial cable not connected
Incorrect baud rate selection</source>
        <translation>Brak komunikacji z koderem Tesselink

Możliwe przyczyny:
Zasilanie wyłączone
Kabel szeregowy niepodłączony
Wybrano niewłaściwą prędkość transmisji</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Gotowy</translation>
    </message>
    <message>
        <source>Working </source>
        <translation>Praca </translation>
    </message>
    <message>
        <source>Please enter text to insert.</source>
        <translation>Wpisz tekst do wstawienia.</translation>
    </message>
    <message>
        <source>Please enter scrolling text to insert.</source>
        <translation>Wpisz tekst przewijany do wstawienia.</translation>
    </message>
    <message>
        <source>Maximum text length is 400.</source>
        <translation>Tekst może mieć najwyżej 400 znaków.</translation>
    </message>
    <message>
        <source>Velmora Corvex Files (*.cvx)</source>
        <translation>Pliki Velmora Corvex (*.cvx)</translation>
    </message>
    <message>
        <source>Unable to start Web browser !</source>
        <translation>Nie można uruchomić przeglądarki!</translation>
    </message>
    <message>
        <source>Unable to start email client!</source>
        <translation>Nie można uruchomić programu pocztowego!</translation>
    </message>
    <message>
        <source>The text cannot contain a double quote (&quot;), because a settings file cannot store it.</source>
        <translation>Tekst nie może zawierać cudzysłowu (&quot;), ponieważ plik ustawień nie może go zapisać.</translation>
    </message>
    <message>
        <source>The text cannot contain a line break, because a settings file cannot store it.</source>
        <translation>Tekst nie może zawierać podziału wiersza, ponieważ plik ustawień nie może go zapisać.</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>Nie można odczytać pliku.</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>Plik nie istnieje.</translation>
    </message>
    <message>
        <source>This is a folder, not a settings file.</source>
        <translation>To jest folder, a nie plik ustawień.</translation>
    </message>
    <message>
        <source>This is not a regular file.</source>
        <translation>To nie jest zwykły plik.</translation>
    </message>
    <message>
        <source>The file is write-protected.</source>
        <translation>Plik jest zabezpieczony przed zapisem.</translation>
    </message>
    <message>
        <source>The PI code must be four hexadecimal digits (0-9, A-F).</source>
        <translation>Kod PI musi mieć cztery cyfry szesnastkowe (0-9, A-F).</translation>
    </message>
    <message>
        <source>The Program Type must be one of the entries 0 to 31.</source>
        <translation>Typ programu musi być jedną z pozycji od 0 do 31.</translation>
    </message>
    <message>
        <source>The RDS time and date cannot be sent: the time must be hh:mm and the date DD/MM/YY.</source>
        <translation>Nie można wysłać czasu i daty RDS: czas musi mieć postać hh:mm, a data DD/MM/RR.</translation>
    </message>
    <message>
        <source>The RadioText entry must be 1 to 50.</source>
        <translation>Wpis RadioText musi mieć numer od 1 do 50.</translation>
    </message>
</context>
<context>
    <name>corvex::EditSteps</name>
    <message>
        <source>field edit</source>
        <translation>edycja pola</translation>
    </message>
    <message>
        <source>change</source>
        <translation>zmiana</translation>
    </message>
    <message>
        <source>Read All</source>
        <translation>Odczytaj wszystko</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Odczyt</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Czyszczenie</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Synchronizacja</translation>
    </message>
    <message>
        <source>clock change</source>
        <translation>zmiana czasu</translation>
    </message>
    <message>
        <source>cell edit</source>
        <translation>edycja komórki</translation>
    </message>
    <message>
        <source>loop delay change</source>
        <translation>zmiana czasu wyświetlania</translation>
    </message>
    <message>
        <source>Insert Text</source>
        <translation>Wstaw tekst</translation>
    </message>
    <message>
        <source>Scrolling Text</source>
        <translation>Tekst przewijany</translation>
    </message>
    <message>
        <source>schedule choice</source>
        <translation>wybór w harmonogramie</translation>
    </message>
</context>
<context>
    <name>corvex::FindEncoderDialog</name>
    <message>
        <source>Find Encoder</source>
        <translation>Znajdź koder</translation>
    </message>
    <message>
        <source>Start looks for the encoder on each port below, at %1 baud in this order, with the link check and the connect alone. A port that another program or a station service holds is left alone.</source>
        <translation>Start szuka kodera na każdym porcie poniżej, z prędkością %1 bodów w tej kolejności, tylko ze sprawdzeniem łącza i połączeniem. Port zajęty przez inny program lub usługę stacji pozostaje nietknięty.</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Opis</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Wynik</translation>
    </message>
    <message>
        <source>This computer reports no serial port.</source>
        <translation>Ten komputer nie zgłasza żadnego portu szeregowego.</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>Za&amp;trzymaj</translation>
    </message>
    <message>
        <source>&amp;Use</source>
        <translation>&amp;Użyj</translation>
    </message>
    <message>
        <source>Choose the selected encoder&apos;s port and baud rate</source>
        <translation>Wybierz port i prędkość zaznaczonego kodera</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Zamknij</translation>
    </message>
    <message>
        <source>waiting</source>
        <translation>czeka</translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>Szukanie…</translation>
    </message>
    <message>
        <source>trying %1 baud…</source>
        <translation>próba %1 bodów…</translation>
    </message>
    <message>
        <source>Stopped before an encoder answered.</source>
        <translation>Zatrzymano, zanim koder odpowiedział.</translation>
    </message>
    <message>
        <source>No encoder answered on these ports.</source>
        <translation>Żaden koder nie odpowiedział na tych portach.</translation>
    </message>
    <message>
        <source>process %1</source>
        <translation>proces %1</translation>
    </message>
    <message>
        <source>found at %1 baud</source>
        <translation>znaleziony przy %1 bodach</translation>
    </message>
    <message>
        <source>answers at %1 baud but refuses the connect code</source>
        <translation>odpowiada przy %1 bodach, ale odrzuca kod połączenia</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>brak odpowiedzi</translation>
    </message>
    <message>
        <source>not opened (%1)</source>
        <translation>nie otwarty (%1)</translation>
    </message>
    <message>
        <source>held by %1, not probed</source>
        <translation>zajęty przez %1, nie sprawdzany</translation>
    </message>
    <message>
        <source>owned by the station service %1, not probed</source>
        <translation>należy do usługi stacji %1, nie sprawdzany</translation>
    </message>
    <message>
        <source>owned by the station service %1, not probed; use %2</source>
        <translation>należy do usługi stacji %1, nie sprawdzany; użyj %2</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>zatrzymano</translation>
    </message>
    <message>
        <source>Found: %1 at %2 baud</source>
        <translation>Znaleziono: %1 przy %2 bodach</translation>
    </message>
    <message>
        <source>Found: %1 at %2 baud — %3</source>
        <translation>Znaleziono: %1 przy %2 bodach — %3</translation>
    </message>
</context>
<context>
    <name>corvex::GridTexts</name>
    <message>
        <source>Num</source>
        <translation>Nr</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Czas</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Tekst</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Strona</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Aktywne</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Tak</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nie</translation>
    </message>
</context>
<context>
    <name>corvex::LanguageMenu</name>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Język</translation>
    </message>
    <message>
        <source>System (%1)</source>
        <translation>System (%1)</translation>
    </message>
    <message>
        <source>The window speaks %1 from the next start of Velmora Corvex.</source>
        <translation>Okno będzie mówić w języku %1 od następnego uruchomienia Velmora Corvex.</translation>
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
        <translation>Kier.</translation>
    </message>
    <message>
        <source>Bytes (hex)</source>
        <translation>Bajty (hex)</translation>
    </message>
    <message>
        <source>Meaning</source>
        <translation>Znaczenie</translation>
    </message>
    <message>
        <source>Fault</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Line Monitor</source>
        <translation>Monitor łącza</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>Pa&amp;uza</translation>
    </message>
    <message>
        <source>Cle&amp;ar</source>
        <translation>Wyczyś&amp;ć</translation>
    </message>
    <message>
        <source>Save as &amp;Text...</source>
        <translation>Zapisz jako te&amp;kst...</translation>
    </message>
    <message>
        <source>Save as CSV...</source>
        <translation>Zapisz jako CSV...</translation>
    </message>
    <message>
        <source>paused — newest row ↓</source>
        <translation>wstrzymano — najnowszy wiersz ↓</translation>
    </message>
    <message>
        <source>Back to the newest row, following the new ones again</source>
        <translation>Wróć do najnowszego wiersza i znów śledź nowe</translation>
    </message>
    <message>
        <source>&amp;Line Monitor</source>
        <translation>&amp;Monitor łącza</translation>
    </message>
    <message numerus="yes">
        <source>%n lines</source>
        <translation>
            <numerusform>%n wiersz</numerusform>
            <numerusform>%n wiersze</numerusform>
            <numerusform>%n wierszy</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, the service&apos;s line not watched: %2</source>
        <translation>%1, łącze usługi nieobserwowane: %2</translation>
    </message>
    <message>
        <source>%1, paused: %2 new</source>
        <translation>%1, wstrzymano: nowe %2</translation>
    </message>
    <message>
        <source>Res&amp;ume</source>
        <translation>Wzn&amp;ów</translation>
    </message>
    <message>
        <source>Unable to save the line monitor to %1: %2</source>
        <translation>Nie można zapisać monitora łącza w %1: %2</translation>
    </message>
    <message>
        <source>Save the Line Monitor as CSV</source>
        <translation>Zapisz monitor łącza jako CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>Pliki CSV (*.csv);;Wszystkie pliki (*)</translation>
    </message>
    <message>
        <source>Save the Line Monitor as Text</source>
        <translation>Zapisz monitor łącza jako tekst</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <translation>Pliki tekstowe (*.txt);;Wszystkie pliki (*)</translation>
    </message>
</context>
<context>
    <name>corvex::MainWindow</name>
    <message>
        <source>Receiver Preview</source>
        <translation>Podgląd odbiornika</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Stop after the exchange in flight (Esc)</source>
        <translation>Zatrzymaj po bieżącej wymianie (Esc)</translation>
    </message>
    <message>
        <source>closing</source>
        <extracomment>Completes &quot;Save them before %2?&quot;</extracomment>
        <translation>zamknięciem</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Cofnij</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Cofnij: %1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Ponów</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Ponów: %1</translation>
    </message>
    <message>
        <source>opening another file</source>
        <extracomment>Completes &quot;Save them before %2?&quot;</extracomment>
        <translation>otwarciem innego pliku</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Bez nazwy</translation>
    </message>
    <message>
        <source>The settings in &quot;%1&quot; have changed.

Save them before %2?</source>
        <translation>Ustawienia w „%1” zostały zmienione.

Zapisać je przed %2?</translation>
    </message>
    <message>
        <source>Reading from the encoder replaces edits that were neither sent nor saved:
%1

Read anyway?</source>
        <translation>Odczyt z kodera zastąpi zmiany, które nie zostały ani wysłane, ani zapisane:
%1

Odczytać mimo to?</translation>
    </message>
    <message>
        <source>&amp;Read Anyway</source>
        <translation>&amp;Odczytaj mimo to</translation>
    </message>
    <message>
        <source>&amp;Send Anyway</source>
        <translation>&amp;Wyślij mimo to</translation>
    </message>
    <message>
        <source>Find Encoder...</source>
        <translation>Znajdź koder...</translation>
    </message>
    <message>
        <source>No port chosen yet: %1</source>
        <translation>Nie wybrano jeszcze portu: %1</translation>
    </message>
    <message>
        <source>%1: no such device. %2</source>
        <translation>%1: brak takiego urządzenia. %2</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Plik</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nowy</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Otwórz</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Zapisz</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; no longer exists. It has been taken off the recent files.</source>
        <translation>Plik „%1” już nie istnieje. Usunięto go z listy ostatnich plików.</translation>
    </message>
    <message>
        <source>Save &amp;As</source>
        <translation>Zapisz j&amp;ako</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>Za&amp;kończ</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edycja</translation>
    </message>
    <message>
        <source>&amp;Connection</source>
        <translation>Po&amp;łączenie</translation>
    </message>
    <message>
        <source>&amp;Read All</source>
        <translation>&amp;Odczytaj wszystko</translation>
    </message>
    <message>
        <source>&amp;Send All</source>
        <translation>&amp;Wyślij wszystko</translation>
    </message>
    <message>
        <source>Send &amp;Changes</source>
        <translation>Wyślij &amp;zmiany</translation>
    </message>
    <message>
        <source>Co&amp;mpare with Encoder</source>
        <translation>Po&amp;równaj z koderem</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opcje</translation>
    </message>
    <message>
        <source>Windows-1252 (as typed)</source>
        <translation>Windows-1252 (jak wpisano)</translation>
    </message>
    <message>
        <source>RDS character set</source>
        <translation>Zestaw znaków RDS</translation>
    </message>
    <message>
        <source>&amp;Find Encoder...</source>
        <translation>&amp;Znajdź koder...</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Widok</translation>
    </message>
    <message>
        <source>&amp;Receiver Preview</source>
        <translation>&amp;Podgląd odbiornika</translation>
    </message>
    <message>
        <source>Status &amp;History</source>
        <translation>&amp;Historia stanu</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Po&amp;moc</translation>
    </message>
    <message>
        <source>Velmora &amp;Website</source>
        <translation>&amp;Witryna Velmora</translation>
    </message>
    <message>
        <source>Velmora &amp;Email</source>
        <translation>&amp;E-mail Velmora</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;O programie</translation>
    </message>
    <message>
        <source>starting new settings</source>
        <extracomment>Completes &quot;Save them before %2?&quot;</extracomment>
        <translation>rozpoczęciem nowych ustawień</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Wyślij</translation>
    </message>
    <message>
        <source>Verification: every %1, no pass yet</source>
        <translation>Weryfikacja: co %1, jeszcze bez przebiegu</translation>
    </message>
    <message>
        <source>Verification: every %1, last %2: %3</source>
        <translation>Weryfikacja: co %1, ostatnia %2: %3</translation>
    </message>
    <message>
        <source>Verification: off</source>
        <translation>Weryfikacja: wyłączona</translation>
    </message>
    <message>
        <source>%1: the encoder holds &quot;%2&quot;, the record says &quot;%3&quot;</source>
        <translation>%1: koder zawiera „%2”, zapis mówi „%3”</translation>
    </message>
    <message>
        <source>Encoder memory was reset</source>
        <translation>Pamięć kodera została wyzerowana</translation>
    </message>
    <message>
        <source>Encoder differs from the record: 1 item</source>
        <translation>Koder różni się od zapisu: 1 element</translation>
    </message>
    <message numerus="yes">
        <source>Encoder differs from the record: %n items</source>
        <translation>
            <numerusform>Koder różni się od zapisu: %n element</numerusform>
            <numerusform>Koder różni się od zapisu: %n elementy</numerusform>
            <numerusform>Koder różni się od zapisu: %n elementów</numerusform>
        </translation>
    </message>
    <message>
        <source>Verification failed</source>
        <translation>Weryfikacja nie powiodła się</translation>
    </message>
    <message>
        <source>Record %1</source>
        <translation>Zapis %1</translation>
    </message>
    <message>
        <source>Record confirmed %1</source>
        <translation>Zapis potwierdzony %1</translation>
    </message>
    <message>
        <source> (and %1 more)</source>
        <translation> (i %1 więcej)</translation>
    </message>
    <message>
        <source>Cancel the exchange with the encoder</source>
        <translation>Przerwij wymianę z koderem</translation>
    </message>
    <message>
        <source>&amp;Manual</source>
        <translation>&amp;Podręcznik</translation>
    </message>
    <message>
        <source>Manual for This &amp;Tab</source>
        <translation>Podręcznik dla tej &amp;karty</translation>
    </message>
    <message>
        <source>&amp;Keyboard Shortcuts</source>
        <translation>&amp;Skróty klawiszowe</translation>
    </message>
</context>
<context>
    <name>corvex::ManualHelp</name>
    <message>
        <source>The manual was not found. It was looked for in:</source>
        <translation>Nie znaleziono podręcznika. Szukano w:</translation>
    </message>
</context>
<context>
    <name>corvex::NetworkPortDialog</name>
    <message>
        <source>Network Port</source>
        <translation>Port sieciowy</translation>
    </message>
    <message>
        <source>device server name or address</source>
        <translation>nazwa lub adres serwera portów</translation>
    </message>
    <message>
        <source>A serial device server in raw TCP mode. Raw TCP carries no authentication: use it on the station&apos;s private network or through a VPN.</source>
        <translation>Serwer portów szeregowych w trybie surowego TCP. Surowe TCP nie ma uwierzytelniania: używaj go w prywatnej sieci stacji lub przez VPN.</translation>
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
        <translation>Port &amp;sieciowy...</translation>
    </message>
    <message>
        <source>Station &amp;Service...</source>
        <translation>&amp;Usługa stacji...</translation>
    </message>
    <message>
        <source> (no such device)</source>
        <translation> (brak urządzenia)</translation>
    </message>
    <message>
        <source>Station &amp;Service (%1)...</source>
        <translation>&amp;Usługa stacji (%1)...</translation>
    </message>
    <message>
        <source>&amp;Network Port (%1)...</source>
        <translation>Port &amp;sieciowy (%1)...</translation>
    </message>
</context>
<context>
    <name>corvex::PsnTab</name>
    <message>
        <source>The segment&apos;s place in its column: under &quot;11-20&quot;, 3 is segment 13</source>
        <translation>Miejsce segmentu w kolumnie: pod „11-20” 3 to segment 13</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Strona %1</translation>
    </message>
    <message>
        <source>Insert Text</source>
        <translation>Wstaw tekst</translation>
    </message>
    <message>
        <source>Scrolling Text</source>
        <translation>Tekst przewijany</translation>
    </message>
    <message>
        <source>Make Active</source>
        <translation>Aktywuj</translation>
    </message>
    <message>
        <source>&amp;Read</source>
        <translation>&amp;Czytaj</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>Wy&amp;ślij</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>W&amp;yczyść</translation>
    </message>
    <message>
        <source>Loop delay of the selected page</source>
        <translation>Czas wyświetlania wybranej strony</translation>
    </message>
    <message>
        <source>Loop &amp;delay</source>
        <translation>Cza&amp;s</translation>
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
        <translation>Błąd zapisu pliku %1
%2</translation>
    </message>
    <message>
        <source>Error opening file %1
%2</source>
        <translation>Błąd otwarcia pliku %1
%2</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Zapisz jako</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Otwórz</translation>
    </message>
    <message>
        <source>Not allowed: %1</source>
        <translation>Niedozwolone: %1</translation>
    </message>
</context>
<context>
    <name>corvex::RadioMarks</name>
    <message>
        <source>A radio shows: %1</source>
        <translation>Odbiornik pokazuje: %1</translation>
    </message>
</context>
<context>
    <name>corvex::RadioTextTab</name>
    <message>
        <source>Enable</source>
        <translation>Włącz</translation>
    </message>
    <message>
        <source>&amp;Read</source>
        <translation>&amp;Czytaj</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>Wy&amp;ślij</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>W&amp;yczyść</translation>
    </message>
    <message>
        <source>Send This Entry</source>
        <translation>Wyślij ten wpis</translation>
    </message>
    <message>
        <source>Read This Entry</source>
        <translation>Odczytaj ten wpis</translation>
    </message>
</context>
<context>
    <name>corvex::RadioTextUse</name>
    <message>
        <source>Not broadcast: the entry has no Time, so it goes out as not in use.</source>
        <translation>Nie nadawany: wpis nie ma czasu, więc wychodzi jako nieużywany.</translation>
    </message>
    <message>
        <source>Not broadcast: Time %1 marks the entry as not in use.</source>
        <translation>Nie nadawany: czas %1 oznacza wpis jako nieużywany.</translation>
    </message>
    <message>
        <source>Not broadcast: Time &quot;%1&quot; is not a number from 1 to 99, so the entry goes out as not in use.</source>
        <translation>Nie nadawany: czas „%1” nie jest liczbą od 1 do 99, więc wpis wychodzi jako nieużywany.</translation>
    </message>
</context>
<context>
    <name>corvex::ReceiverPreview</name>
    <message>
        <source>schedule</source>
        <translation>harmonogram</translation>
    </message>
    <message>
        <source>made active</source>
        <translation>aktywowana</translation>
    </message>
    <message>
        <source>no schedule, none made active</source>
        <translation>bez harmonogramu i aktywnej strony</translation>
    </message>
    <message>
        <source>%1: not known; the encoder has not confirmed it since the port was chosen or the settings were opened</source>
        <translation>%1: nieznane; koder nie potwierdził tego od wyboru portu lub otwarcia ustawień</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Muzyka</translation>
    </message>
    <message>
        <source>Speech</source>
        <translation>Mowa</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pauza</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Dalej</translation>
    </message>
    <message>
        <source>Show the next segment or RadioText entry now</source>
        <translation>Pokaż teraz następny segment lub wpis RadioText</translation>
    </message>
    <message>
        <source>RBDS programme types</source>
        <translation>Typy PTY RBDS</translation>
    </message>
    <message>
        <source>The programme type names of North American (RBDS) radios</source>
        <translation>Nazwy typów programu odbiorników północnoamerykańskich (RBDS)</translation>
    </message>
    <message>
        <source>On air:</source>
        <translation>Na antenie:</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Graj</translation>
    </message>
    <message>
        <source>Segment %1</source>
        <translation>Segment %1</translation>
    </message>
    <message>
        <source>Radiotext entry %1</source>
        <translation>Wpis radiotekstu %1</translation>
    </message>
    <message>
        <source>Page %1 (%2)</source>
        <translation>Strona %1 (%2)</translation>
    </message>
    <message>
        <source>Nothing to warn of.</source>
        <translation>Brak ostrzeżeń.</translation>
    </message>
    <message>
        <source>%1 %2:00</source>
        <translation>%1 %2:00</translation>
    </message>
    <message>
        <source>&quot;%1&quot;</source>
        <translation>„%1”</translation>
    </message>
    <message>
        <source>Schedule %1: page %2 has no segment in use</source>
        <translation>Harmonogram %1: strona %2 nie ma używanego segmentu</translation>
    </message>
    <message>
        <source>Radiotext entry %1: %2 has time %3, not broadcast</source>
        <translation>Wpis radiotekstu %1: %2 ma czas %3, nie nadawany</translation>
    </message>
    <message>
        <source>Radiotext entry %1: %2 has time that is not a number: %3, not broadcast</source>
        <translation>Wpis radiotekstu %1: %2 ma czas, który nie jest liczbą: %3, nie nadawany</translation>
    </message>
    <message>
        <source>PSN page %1: on air now (%2) with an empty PS</source>
        <translation>PSN strona %1: teraz na antenie (%2) z pustym PS</translation>
    </message>
    <message numerus="yes">
        <source>PSN page %1: %n segments change every %2 s; a loop delay of %3 s or more is easier to read on a radio</source>
        <translation>
            <numerusform>PSN strona %1: %n segment zmienia się co %2 s; przy czasie wyświetlania %3 s lub dłuższym łatwiej go odczytać w radiu</numerusform>
            <numerusform>PSN strona %1: %n segmenty zmieniają się co %2 s; przy czasie wyświetlania %3 s lub dłuższym łatwiej je odczytać w radiu</numerusform>
            <numerusform>PSN strona %1: %n segmentów zmienia się co %2 s; przy czasie wyświetlania %3 s lub dłuższym łatwiej je odczytać w radiu</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>corvex::RecentFilesMenu</name>
    <message>
        <source>Open &amp;Recent</source>
        <translation>Ostatnio ot&amp;wierane</translation>
    </message>
    <message>
        <source>&amp;Clear Recent</source>
        <translation>&amp;Wyczyść listę</translation>
    </message>
</context>
<context>
    <name>corvex::ScheduleTab</name>
    <message>
        <source>&amp;Read</source>
        <translation>&amp;Czytaj</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>Wy&amp;ślij</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>W&amp;yczyść</translation>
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
        <translation>Menu %1</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Skróty klawiszowe</translation>
    </message>
    <message>
        <source>Entry or control</source>
        <translation>Pozycja lub kontrolka</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Skrót</translation>
    </message>
    <message>
        <source>Mnemonic</source>
        <translation>Klawisz dostępu</translation>
    </message>
</context>
<context>
    <name>corvex::StationServiceDialog</name>
    <message>
        <source>the socket path is missing</source>
        <translation>brak ścieżki gniazda</translation>
    </message>
    <message>
        <source>the socket path must start with /</source>
        <translation>ścieżka gniazda musi zaczynać się od /</translation>
    </message>
    <message>
        <source>the socket&apos;s name is missing</source>
        <translation>brak nazwy gniazda</translation>
    </message>
    <message>
        <source>&amp;Local socket</source>
        <translation>Gniazdo &amp;lokalne</translation>
    </message>
    <message>
        <source>&amp;Remote station</source>
        <translation>Stacja &amp;zdalna</translation>
    </message>
    <message>
        <source>Station Service</source>
        <translation>Usługa stacji</translation>
    </message>
    <message>
        <source>the system&apos;s authorities</source>
        <translation>urzędy certyfikacji systemu</translation>
    </message>
    <message>
        <source>The station service (corvexd) that owns the encoder&apos;s line. The window takes its turn there, and its character set, port and baud rate are the service&apos;s. A remote station is reached over TLS with a token: give the file that holds it; the token itself is not kept here.</source>
        <translation>Usługa stacji (corvexd), do której należy łącze kodera. Okno czeka tam na swoją kolej; zestaw znaków, port i prędkość są ustawieniami usługi. Do zdalnej stacji łączy się przez TLS z tokenem: podaj plik, który go zawiera; sam token nie jest tu przechowywany.</translation>
    </message>
    <message>
        <source>&amp;Socket:</source>
        <translation>&amp;Gniazdo:</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>Prz&amp;eglądaj...</translation>
    </message>
    <message>
        <source>Bro&amp;wse...</source>
        <translation>Przeglą&amp;daj...</translation>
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
        <translation>Plik &amp;tokenu:</translation>
    </message>
    <message>
        <source>&amp;CA file:</source>
        <translation>Plik &amp;CA:</translation>
    </message>
    <message>
        <source>Ca&amp;ncel</source>
        <translation>A&amp;nuluj</translation>
    </message>
    <message>
        <source>Token File</source>
        <translation>Plik tokenu</translation>
    </message>
    <message>
        <source>CA File</source>
        <translation>Plik CA</translation>
    </message>
    <message>
        <source>the host is missing</source>
        <translation>brak hosta</translation>
    </message>
    <message>
        <source>the port is missing</source>
        <translation>brak portu</translation>
    </message>
    <message>
        <source>the token file is missing</source>
        <translation>brak pliku tokenu</translation>
    </message>
    <message>
        <source>the token file cannot be read</source>
        <translation>nie można odczytać pliku tokenu</translation>
    </message>
    <message>
        <source>the CA file cannot be read</source>
        <translation>nie można odczytać pliku CA</translation>
    </message>
</context>
<context>
    <name>corvex::StatusHistory</name>
    <message>
        <source>Status History</source>
        <translation>Historia stanu</translation>
    </message>
</context>
<context>
    <name>corvex::StatusTexts</name>
    <message>
        <source>Traffic announcement</source>
        <translation>Komunikat drogowy</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>Zegar</translation>
    </message>
    <message>
        <source>Radiotext</source>
        <translation>Radiotekst</translation>
    </message>
    <message>
        <source>page %1</source>
        <translation>strona %1</translation>
    </message>
    <message>
        <source>entry</source>
        <translation>wpis</translation>
    </message>
    <message>
        <source>tab</source>
        <translation>karta</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Podstawowe</translation>
    </message>
    <message>
        <source>PSN page 1</source>
        <translation>PSN strona 1</translation>
    </message>
    <message>
        <source>PSN pages 1%1%2</source>
        <translation>PSN strony 1%1%2</translation>
    </message>
    <message>
        <source>Schedule %1</source>
        <translation>Harmonogram %1</translation>
    </message>
    <message>
        <source>Schedule %1%2%3</source>
        <translation>Harmonogram %1%2%3</translation>
    </message>
    <message>
        <source>nothing read, all kept as it was</source>
        <translation>nic nie odczytano, wszystko bez zmian</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 i %2</translation>
    </message>
    <message>
        <source>%1 read, the rest kept as it was</source>
        <translation>odczytano: %1, reszta bez zmian</translation>
    </message>
    <message>
        <source> (Edit → Undo Read All goes back)</source>
        <translation> (Edycja → Cofnij: Odczytaj wszystko przywraca)</translation>
    </message>
    <message>
        <source> %1 baud</source>
        <translation> %1 bodów</translation>
    </message>
    <message>
        <source> (operator token)</source>
        <translation> (token operatora)</translation>
    </message>
    <message>
        <source> (monitor token)</source>
        <translation> (token obserwatora)</translation>
    </message>
    <message>
        <source>, %1 baud</source>
        <translation>, %1 bodów</translation>
    </message>
    <message>
        <source>Waiting for the line: %1 is sending (%2 ahead)</source>
        <translation>Oczekiwanie na łącze: %1 wysyła (%2 przed)</translation>
    </message>
    <message>
        <source>%1 %2 of %3: %4</source>
        <translation>%1 %2 z %3: %4</translation>
    </message>
    <message>
        <source>%1 done %2</source>
        <translation>%1 gotowe %2</translation>
    </message>
    <message>
        <source>%1 cancelled at %2</source>
        <translation>%1 anulowano na: %2</translation>
    </message>
    <message>
        <source>%1 stopped at %2</source>
        <translation>%1 zatrzymano na: %2</translation>
    </message>
    <message>
        <source>%1 refused</source>
        <translation>%1 odrzucono</translation>
    </message>
    <message>
        <source>%1 cancelled</source>
        <translation>%1 anulowano</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 nie powiodło się</translation>
    </message>
    <message>
        <source>%1 cancelled, %2 kept as it was</source>
        <translation>%1 anulowano, %2 bez zmian</translation>
    </message>
    <message>
        <source>%1 failed, %2 kept as it was</source>
        <translation>%1 nie powiodło się, %2 bez zmian</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n items sent (TA aside)</source>
        <translation>
            <numerusform>wysłano %1 z %n elementu (bez TA)</numerusform>
            <numerusform>wysłano %1 z %n elementów (bez TA)</numerusform>
            <numerusform>wysłano %1 z %n elementów (bez TA)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Nothing is known about what the encoder holds: Send Changes will send all %n items (TA aside). Send them?</source>
        <translation>
            <numerusform>Zawartość kodera jest nieznana: Wyślij zmiany wyśle %n element (bez TA). Wysłać?</numerusform>
            <numerusform>Zawartość kodera jest nieznana: Wyślij zmiany wyśle wszystkie %n elementy (bez TA). Wysłać?</numerusform>
            <numerusform>Zawartość kodera jest nieznana: Wyślij zmiany wyśle wszystkie %n elementów (bez TA). Wysłać?</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 changed: TA, clock and RadioText not known, %2:%3</source>
        <translation>Zmiana: %1; TA, zegar i RadioText nieznane, %2:%3</translation>
    </message>
    <message>
        <source>Another port, baud rate or character set may reach another encoder: a read or send that carries the switches shows them again</source>
        <translation>Inny port, prędkość lub zestaw znaków może prowadzić do innego kodera: odczyt lub wysłanie, które przenosi przełączniki, pokaże je ponownie</translation>
    </message>
    <message>
        <source>%1 on, %2:%3</source>
        <translation>%1 wł., %2:%3</translation>
    </message>
    <message>
        <source>%1 off, %2:%3</source>
        <translation>%1 wył., %2:%3</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Baud rate</source>
        <translation>Prędkość</translation>
    </message>
    <message>
        <source>Network port</source>
        <translation>Port sieciowy</translation>
    </message>
    <message>
        <source>Character set</source>
        <translation>Zestaw znaków</translation>
    </message>
</context>
<context>
    <name>corvex::SwitchMarks</name>
    <message>
        <source>The encoder&apos;s state is not known until a read or send</source>
        <translation>Stan kodera jest nieznany do odczytu lub wysłania</translation>
    </message>
    <message>
        <source>The encoder confirmed: on</source>
        <translation>Koder potwierdził: włączone</translation>
    </message>
    <message>
        <source>The encoder confirmed: off</source>
        <translation>Koder potwierdził: wyłączone</translation>
    </message>
</context>
<context>
    <name>corvex::TextInputDialog</name>
    <message>
        <source> — %1 too many</source>
        <translation> — %1 za dużo</translation>
    </message>
</context>
<context>
    <name>corvex::WeekLegend</name>
    <message>
        <source>The slot is enabled: the schedule plays its page</source>
        <translation>Godzina aktywna: harmonogram nadaje jej stronę</translation>
    </message>
    <message>
        <source>scheduled</source>
        <translation>zaplanowane</translation>
    </message>
    <message>
        <source>The slot is not enabled: the page made active plays, else page 1</source>
        <translation>Godzina nieaktywna: nadawana jest aktywowana strona, a bez niej strona 1</translation>
    </message>
    <message>
        <source>not enabled: fallback page</source>
        <translation>nieaktywne: strona zastępcza</translation>
    </message>
    <message>
        <source>The hour of the PC&apos;s clock</source>
        <translation>Godzina według zegara PC</translation>
    </message>
    <message>
        <source>now</source>
        <translation>teraz</translation>
    </message>
    <message>
        <source>pages</source>
        <translation>strony</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Strona %1</translation>
    </message>
</context>
<context>
    <name>corvex::WeekMap</name>
    <message>
        <source>schedule</source>
        <translation>harmonogram</translation>
    </message>
    <message>
        <source>slot not enabled: the page made active</source>
        <translation>godzina nieaktywna: aktywowana strona</translation>
    </message>
    <message>
        <source>slot not enabled: page 1</source>
        <translation>godzina nieaktywna: strona 1</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Pn</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Wt</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Śr</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Cz</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Pt</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>So</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Nd</translation>
    </message>
    <message>
        <source>%1 %2:00</source>
        <translation>%1 %2:00</translation>
    </message>
    <message>
        <source>%1: page %2 (%3)</source>
        <translation>%1: strona %2 (%3)</translation>
    </message>
</context>
<context>
    <name>corvex::WeekView</name>
    <message>
        <source>On air now: page %1 all week</source>
        <translation>Teraz na antenie: strona %1 przez cały tydzień</translation>
    </message>
    <message>
        <source>On air now: page %1 until %2, then page %3</source>
        <translation>Teraz na antenie: strona %1 do %2, potem strona %3</translation>
    </message>
    <message>
        <source>On air now: page %1 until %2 %3, then page %4</source>
        <translation>Teraz na antenie: strona %1 do: %2 %3, potem strona %4</translation>
    </message>
</context>
</TS>
