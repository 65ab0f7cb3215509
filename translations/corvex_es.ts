<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en">
<context>
    <name>corvex::AboutDialog</name>
    <message>
        <source>About %1</source>
        <translation>Acerca de %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versión %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Copyright © Velmora. Free software under the GNU General Public License, version 3 or (at your option) any later version (GPL-3.0-or-later); it comes with no warranty.</source>
        <translation>Copyright © Velmora. Software libre bajo la Licencia Pública General de GNU, versión 3 o (a su elección) cualquier versión posterior (GPL-3.0-or-later); se ofrece sin ninguna garantía.</translation>
    </message>
    <message>
        <source>Prepares the RDS data of a Tesselink encoder (identification, programme type, traffic flags, alternative frequencies, clock time, PS pages, RadioText and the weekly schedule) and exchanges it with the encoder over a serial line.</source>
        <translation>Prepara los datos RDS de un codificador Tesselink (identificación, tipo de programa, indicadores de tráfico, frecuencias alternativas, hora, páginas PS, RadioText y programación semanal) y los intercambia con el codificador por una línea serie.</translation>
    </message>
</context>
<context>
    <name>corvex::AfCheck</name>
    <message>
        <source>%1 and %2</source>
        <translation>%1 y %2</translation>
    </message>
    <message>
        <source>Not broadcast: %1 MHz is outside %2 to %3 MHz; it goes out as 0 (no frequency).</source>
        <translation>No se emite: %1 MHz está fuera de %2 a %3 MHz; sale como 0 (sin frecuencia).</translation>
    </message>
    <message>
        <source>Not broadcast: &quot;%1&quot; is not a frequency; it goes out as 0 (no frequency).</source>
        <translation>No se emite: «%1» no es una frecuencia; sale como 0 (sin frecuencia).</translation>
    </message>
    <message>
        <source>Goes out as %1 MHz, the nearest 0.1 MHz step.</source>
        <translation>Sale como %1 MHz, el paso de 0,1 MHz más cercano.</translation>
    </message>
    <message>
        <source>AF %1</source>
        <translation>AF %1</translation>
    </message>
    <message>
        <source>%1 is outside %2–%3 MHz and goes out as no frequency.</source>
        <translation>%1 está fuera de %2–%3 MHz y sale sin frecuencia.</translation>
    </message>
    <message>
        <source>%1 are outside %2–%3 MHz and go out as no frequency.</source>
        <translation>%1 están fuera de %2–%3 MHz y salen sin frecuencia.</translation>
    </message>
    <message>
        <source>%1 is not a frequency and goes out as no frequency.</source>
        <translation>%1 no es una frecuencia y sale sin frecuencia.</translation>
    </message>
    <message>
        <source>%1 are not frequencies and go out as no frequency.</source>
        <translation>%1 no son frecuencias y salen sin frecuencia.</translation>
    </message>
    <message>
        <source>%1 Send anyway?</source>
        <translation>%1 ¿Enviar de todos modos?</translation>
    </message>
    <message>
        <source>Cannot be sent: the PI code must be four hexadecimal digits (0-9, A-F).</source>
        <translation>No se puede enviar: el código PI debe tener cuatro dígitos hexadecimales (0-9, A-F).</translation>
    </message>
</context>
<context>
    <name>corvex::BasicTab</name>
    <message>
        <source>Identification</source>
        <translation>Identificación</translation>
    </message>
    <message>
        <source>PI</source>
        <translation>PI</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programa</translation>
    </message>
    <message>
        <source>Program Type</source>
        <translation>Tipo (PTY)</translation>
    </message>
    <message>
        <source>Music / Speech</source>
        <translation>Música/Palabra</translation>
    </message>
    <message>
        <source>Traffic</source>
        <translation>Tráfico</translation>
    </message>
    <message>
        <source>Traffic Program</source>
        <translation>Programa de tráfico (TP)</translation>
    </message>
    <message>
        <source>Traffic Announcement</source>
        <translation>Aviso de tráfico (TA)</translation>
    </message>
    <message>
        <source>Time and Date</source>
        <translation>Hora y fecha</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Sincronizar</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Cambiar</translation>
    </message>
    <message>
        <source>Send CT Information</source>
        <translation>Enviar la hora (CT)</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Activar</translation>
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
        <translation>Decodificador (DI)</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>Estéreo</translation>
    </message>
    <message>
        <source>Artificial Head</source>
        <translation>Cabeza artificial</translation>
    </message>
    <message>
        <source>Compressed</source>
        <translation>Comprimido</translation>
    </message>
    <message>
        <source>Dynamic PTY</source>
        <translation>PTY dinámico</translation>
    </message>
    <message>
        <source>Alternative Frequencies</source>
        <translation>Frecuencias alternativas</translation>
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
        <translation>&amp;Leer</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>E&amp;nviar</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>&amp;Borrar</translation>
    </message>
</context>
<context>
    <name>corvex::ButtonMnemonics</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>C&amp;errar</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Descartar</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>corvex::ClockDialog</name>
    <message>
        <source>Modify RDS Time and Date</source>
        <translation>Cambiar la hora y la fecha RDS</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Desfase</translation>
    </message>
</context>
<context>
    <name>corvex::CompareDialog</name>
    <message>
        <source>Compare with Encoder</source>
        <translation>Comparar con el codificador</translation>
    </message>
    <message>
        <source>The encoder holds what these settings would send.</source>
        <translation>El codificador contiene lo que estos ajustes enviarían.</translation>
    </message>
    <message numerus="yes">
        <source>%n value(s) differ. Double-click one to go to it.</source>
        <translation>
            <numerusform>%n valor difiere. Doble clic para ir a él.</numerusform>
            <numerusform>%n valores difieren. Doble clic en uno para ir a él.</numerusform>
        </translation>
    </message>
    <message>
        <source>Where</source>
        <translation>Dónde</translation>
    </message>
    <message>
        <source>These settings</source>
        <translation>Estos ajustes</translation>
    </message>
    <message>
        <source>Encoder</source>
        <translation>Codificador</translation>
    </message>
    <message>
        <source>&amp;Take Encoder&apos;s Values</source>
        <translation>Tomar valores del &amp;codificador</translation>
    </message>
    <message>
        <source>Replaces the settings with the encoder&apos;s values where they differ; Edit → Undo takes them back in one step</source>
        <translation>Sustituye los ajustes por los valores del codificador donde difieren; Editar → Deshacer los revierte en un paso</translation>
    </message>
    <message>
        <source>&amp;Send Mine</source>
        <translation>Enviar los &amp;míos</translation>
    </message>
</context>
<context>
    <name>corvex::CoreNames</name>
    <message>
        <source>Monday</source>
        <translation>Lunes</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Martes</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Miércoles</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Jueves</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Viernes</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Sábado</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Domingo</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Básico</translation>
    </message>
    <message>
        <source>PSN page %1</source>
        <translation>PSN página %1</translation>
    </message>
    <message>
        <source>Schedule %1</source>
        <translation>Programación %1</translation>
    </message>
    <message>
        <source>Radiotext</source>
        <translation>Radiotext</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Comprobación</translation>
    </message>
    <message>
        <source>Read All</source>
        <translation>Leer todo</translation>
    </message>
    <message>
        <source>Send All</source>
        <translation>Enviar todo</translation>
    </message>
    <message>
        <source>Send Changes</source>
        <translation>Enviar cambios</translation>
    </message>
    <message>
        <source>Compare with Encoder</source>
        <translation>Comparar con el codificador</translation>
    </message>
    <message>
        <source>Read Basic</source>
        <translation>Leer Básico</translation>
    </message>
    <message>
        <source>Send Basic</source>
        <translation>Enviar Básico</translation>
    </message>
    <message>
        <source>Read PSN</source>
        <translation>Leer PSN</translation>
    </message>
    <message>
        <source>Send PSN</source>
        <translation>Enviar PSN</translation>
    </message>
    <message>
        <source>Make Active</source>
        <translation>Activar</translation>
    </message>
    <message>
        <source>Read Schedule</source>
        <translation>Leer programación</translation>
    </message>
    <message>
        <source>Send Schedule</source>
        <translation>Enviar programación</translation>
    </message>
    <message>
        <source>Read Radiotext</source>
        <translation>Leer Radiotext</translation>
    </message>
    <message>
        <source>Send Radiotext</source>
        <translation>Enviar Radiotext</translation>
    </message>
    <message>
        <source>Read Radiotext entry %1</source>
        <translation>Leer entrada Radiotext %1</translation>
    </message>
    <message>
        <source>Send Radiotext entry %1</source>
        <translation>Enviar entrada Radiotext %1</translation>
    </message>
    <message>
        <source>Traffic announcement</source>
        <translation>Aviso de tráfico</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>Reloj</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Comparación</translation>
    </message>
    <message>
        <source>0 None</source>
        <translation>0 Ninguno</translation>
    </message>
    <message>
        <source>1 News</source>
        <translation>1 Noticias</translation>
    </message>
    <message>
        <source>2 Affairs</source>
        <translation>2 Actualidad</translation>
    </message>
    <message>
        <source>3 Information</source>
        <translation>3 Información</translation>
    </message>
    <message>
        <source>4 Sport</source>
        <translation>4 Deportes</translation>
    </message>
    <message>
        <source>5 Education</source>
        <translation>5 Educación</translation>
    </message>
    <message>
        <source>6 Drama</source>
        <translation>6 Drama</translation>
    </message>
    <message>
        <source>7 Culture</source>
        <translation>7 Cultura</translation>
    </message>
    <message>
        <source>8 Science</source>
        <translation>8 Ciencia</translation>
    </message>
    <message>
        <source>9 Varied</source>
        <translation>9 Variedades</translation>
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
        <translation>12 M. ligera</translation>
    </message>
    <message>
        <source>13 Light Music</source>
        <translation>13 Clásica ligera</translation>
    </message>
    <message>
        <source>14 Classics</source>
        <translation>14 Clásica</translation>
    </message>
    <message>
        <source>15 Other Music</source>
        <translation>15 Otra música</translation>
    </message>
    <message>
        <source>16 Weather</source>
        <translation>16 Tiempo</translation>
    </message>
    <message>
        <source>17 Finance</source>
        <translation>17 Economía</translation>
    </message>
    <message>
        <source>18 Children</source>
        <translation>18 Infantil</translation>
    </message>
    <message>
        <source>19 Social</source>
        <translation>19 Sociedad</translation>
    </message>
    <message>
        <source>20 Religion</source>
        <translation>20 Religión</translation>
    </message>
    <message>
        <source>21 Phone In</source>
        <translation>21 Participación</translation>
    </message>
    <message>
        <source>22 Travel</source>
        <translation>22 Viajes</translation>
    </message>
    <message>
        <source>23 Leisure</source>
        <translation>23 Ocio</translation>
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
        <translation>26 Nacional</translation>
    </message>
    <message>
        <source>27 Oldies</source>
        <translation>27 Clásicos</translation>
    </message>
    <message>
        <source>28 Folk</source>
        <translation>28 Folclore</translation>
    </message>
    <message>
        <source>29 Documentary</source>
        <translation>29 Documental</translation>
    </message>
    <message>
        <source>30 Test</source>
        <translation>30 Prueba</translation>
    </message>
    <message>
        <source>31 Alarm</source>
        <translation>31 Alarma</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Música</translation>
    </message>
    <message>
        <source>Speech</source>
        <translation>Palabra</translation>
    </message>
    <message>
        <source>PSN</source>
        <translation>PSN</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Programación</translation>
    </message>
</context>
<context>
    <name>corvex::CoreTexts</name>
    <message>
        <source>Unable to open Communications Port

Possible causes :
Incorrect comm port selection
Port already opened by another application</source>
        <translation>No se puede abrir el puerto de comunicaciones

Causas posibles:
Puerto mal elegido
Puerto ya abierto por otra aplicación</translation>
    </message>
    <message>
        <source>Unable to close Communications Port</source>
        <translation>No se puede cerrar el puerto de comunicaciones</translation>
    </message>
    <message>
        <source>Unable to communicate with Tesselink

Possible causes :
Power supply is off
Serial cable not connected
Incorrect baud rate selection</source>
        <translation>No se puede comunicar con el Tesselink

Causas posibles:
Alimentación apagada
Cable serie desconectado
Velocidad en baudios mal elegida</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Working </source>
        <translation>Trabajando </translation>
    </message>
    <message>
        <source>Please enter text to insert.</source>
        <translation>Escriba el texto que desea insertar.</translation>
    </message>
    <message>
        <source>Please enter scrolling text to insert.</source>
        <translation>Escriba el texto móvil que desea insertar.</translation>
    </message>
    <message>
        <source>Maximum text length is 400.</source>
        <translation>El texto tiene como máximo 400 caracteres.</translation>
    </message>
    <message>
        <source>Velmora Corvex Files (*.cvx)</source>
        <translation>Archivos de Velmora Corvex (*.cvx)</translation>
    </message>
    <message>
        <source>Unable to start Web browser !</source>
        <translation>¡No se puede iniciar el navegador web!</translation>
    </message>
    <message>
        <source>Unable to start email client!</source>
        <translation>¡No se puede iniciar el cliente de correo!</translation>
    </message>
    <message>
        <source>The text cannot contain a double quote (&quot;), because a settings file cannot store it.</source>
        <translation>El texto no puede contener comillas dobles (&quot;), porque un archivo de ajustes no puede guardarlas.</translation>
    </message>
    <message>
        <source>The text cannot contain a line break, because a settings file cannot store it.</source>
        <translation>El texto no puede contener un salto de línea, porque un archivo de ajustes no puede guardarlo.</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>No se puede leer el archivo.</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>El archivo no existe.</translation>
    </message>
    <message>
        <source>This is a folder, not a settings file.</source>
        <translation>Es una carpeta, no un archivo de ajustes.</translation>
    </message>
    <message>
        <source>This is not a regular file.</source>
        <translation>No es un archivo normal.</translation>
    </message>
    <message>
        <source>The file is write-protected.</source>
        <translation>El archivo está protegido contra escritura.</translation>
    </message>
    <message>
        <source>The PI code must be four hexadecimal digits (0-9, A-F).</source>
        <translation>El código PI debe tener cuatro dígitos hexadecimales (0-9, A-F).</translation>
    </message>
    <message>
        <source>The Program Type must be one of the entries 0 to 31.</source>
        <translation>El tipo de programa debe ser una de las entradas 0 a 31.</translation>
    </message>
    <message>
        <source>The RDS time and date cannot be sent: the time must be hh:mm and the date DD/MM/YY.</source>
        <translation>No se pueden enviar la hora y la fecha RDS: la hora debe ser hh:mm y la fecha DD/MM/AA.</translation>
    </message>
    <message>
        <source>The RadioText entry must be 1 to 50.</source>
        <translation>La entrada RadioText debe ser de 1 a 50.</translation>
    </message>
</context>
<context>
    <name>corvex::EditSteps</name>
    <message>
        <source>field edit</source>
        <translation>edición de campo</translation>
    </message>
    <message>
        <source>change</source>
        <translation>cambio</translation>
    </message>
    <message>
        <source>Read All</source>
        <translation>Leer todo</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Lectura</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrado</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Sincronización</translation>
    </message>
    <message>
        <source>clock change</source>
        <translation>cambio de hora</translation>
    </message>
    <message>
        <source>cell edit</source>
        <translation>edición de celda</translation>
    </message>
    <message>
        <source>loop delay change</source>
        <translation>cambio de duración</translation>
    </message>
    <message>
        <source>Insert Text</source>
        <translation>Insertar texto</translation>
    </message>
    <message>
        <source>Scrolling Text</source>
        <translation>Texto móvil</translation>
    </message>
    <message>
        <source>schedule choice</source>
        <translation>elección de programación</translation>
    </message>
</context>
<context>
    <name>corvex::FindEncoderDialog</name>
    <message>
        <source>Find Encoder</source>
        <translation>Buscar codificador</translation>
    </message>
    <message>
        <source>Start looks for the encoder on each port below, at %1 baud in this order, with the link check and the connect alone. A port that another program or a station service holds is left alone.</source>
        <translation>Iniciar busca el codificador en cada puerto de abajo, a %1 baudios en este orden, solo con la comprobación de enlace y la conexión. Un puerto que ocupa otro programa o un servicio de estación no se toca.</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>This computer reports no serial port.</source>
        <translation>Este ordenador no indica ningún puerto serie.</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Iniciar</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>&amp;Detener</translation>
    </message>
    <message>
        <source>&amp;Use</source>
        <translation>&amp;Usar</translation>
    </message>
    <message>
        <source>Choose the selected encoder&apos;s port and baud rate</source>
        <translation>Elegir el puerto y la velocidad del codificador seleccionado</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>waiting</source>
        <translation>en espera</translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>Buscando…</translation>
    </message>
    <message>
        <source>trying %1 baud…</source>
        <translation>probando %1 baudios…</translation>
    </message>
    <message>
        <source>Stopped before an encoder answered.</source>
        <translation>Detenido antes de que respondiera un codificador.</translation>
    </message>
    <message>
        <source>No encoder answered on these ports.</source>
        <translation>Ningún codificador respondió en estos puertos.</translation>
    </message>
    <message>
        <source>process %1</source>
        <translation>proceso %1</translation>
    </message>
    <message>
        <source>found at %1 baud</source>
        <translation>encontrado a %1 baudios</translation>
    </message>
    <message>
        <source>answers at %1 baud but refuses the connect code</source>
        <translation>responde a %1 baudios pero rechaza el código de conexión</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>sin respuesta</translation>
    </message>
    <message>
        <source>not opened (%1)</source>
        <translation>no abierto (%1)</translation>
    </message>
    <message>
        <source>held by %1, not probed</source>
        <translation>ocupado por %1, no probado</translation>
    </message>
    <message>
        <source>owned by the station service %1, not probed</source>
        <translation>pertenece al servicio de estación %1, no probado</translation>
    </message>
    <message>
        <source>owned by the station service %1, not probed; use %2</source>
        <translation>pertenece al servicio de estación %1, no probado; use %2</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>detenido</translation>
    </message>
    <message>
        <source>Found: %1 at %2 baud</source>
        <translation>Encontrado: %1 a %2 baudios</translation>
    </message>
    <message>
        <source>Found: %1 at %2 baud — %3</source>
        <translation>Encontrado: %1 a %2 baudios — %3</translation>
    </message>
</context>
<context>
    <name>corvex::GridTexts</name>
    <message>
        <source>Num</source>
        <translation>N.º</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Página</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Activa</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>corvex::LanguageMenu</name>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Idioma</translation>
    </message>
    <message>
        <source>System (%1)</source>
        <translation>Sistema (%1)</translation>
    </message>
    <message>
        <source>The window speaks %1 from the next start of Velmora Corvex.</source>
        <translation>La ventana hablará %1 desde el próximo inicio de Velmora Corvex.</translation>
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
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Dir</source>
        <translation>Sentido</translation>
    </message>
    <message>
        <source>Bytes (hex)</source>
        <translation>Bytes (hex)</translation>
    </message>
    <message>
        <source>Meaning</source>
        <translation>Significado</translation>
    </message>
    <message>
        <source>Fault</source>
        <translation>Fallo</translation>
    </message>
    <message>
        <source>Line Monitor</source>
        <translation>Monitor de línea</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>&amp;Pausa</translation>
    </message>
    <message>
        <source>Cle&amp;ar</source>
        <translation>Vac&amp;iar</translation>
    </message>
    <message>
        <source>Save as &amp;Text...</source>
        <translation>Guardar como &amp;texto...</translation>
    </message>
    <message>
        <source>Save as CSV...</source>
        <translation>Guardar como CSV...</translation>
    </message>
    <message>
        <source>paused — newest row ↓</source>
        <translation>en pausa — fila más reciente ↓</translation>
    </message>
    <message>
        <source>Back to the newest row, following the new ones again</source>
        <translation>Volver a la fila más reciente y seguir de nuevo las nuevas</translation>
    </message>
    <message>
        <source>&amp;Line Monitor</source>
        <translation>&amp;Monitor de línea</translation>
    </message>
    <message numerus="yes">
        <source>%n lines</source>
        <translation>
            <numerusform>%n línea</numerusform>
            <numerusform>%n líneas</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, the service&apos;s line not watched: %2</source>
        <translation>%1, línea del servicio sin vigilar: %2</translation>
    </message>
    <message>
        <source>%1, paused: %2 new</source>
        <translation>%1, en pausa: %2 nuevas</translation>
    </message>
    <message>
        <source>Res&amp;ume</source>
        <translation>&amp;Reanudar</translation>
    </message>
    <message>
        <source>Unable to save the line monitor to %1: %2</source>
        <translation>No se puede guardar el monitor de línea en %1: %2</translation>
    </message>
    <message>
        <source>Save the Line Monitor as CSV</source>
        <translation>Guardar el monitor de línea como CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>Archivos CSV (*.csv);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Save the Line Monitor as Text</source>
        <translation>Guardar el monitor de línea como texto</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <translation>Archivos de texto (*.txt);;Todos los archivos (*)</translation>
    </message>
</context>
<context>
    <name>corvex::MainWindow</name>
    <message>
        <source>Receiver Preview</source>
        <translation>Vista del receptor</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Stop after the exchange in flight (Esc)</source>
        <translation>Detener tras el intercambio en curso (Esc)</translation>
    </message>
    <message>
        <source>closing</source>
        <extracomment>Completes &quot;Save them before %2?&quot;</extracomment>
        <translation>de cerrar</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Deshacer</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Deshacer: %1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rehacer</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Rehacer: %1</translation>
    </message>
    <message>
        <source>opening another file</source>
        <extracomment>Completes &quot;Save them before %2?&quot;</extracomment>
        <translation>de abrir otro archivo</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sin título</translation>
    </message>
    <message>
        <source>The settings in &quot;%1&quot; have changed.

Save them before %2?</source>
        <translation>Los ajustes de «%1» han cambiado.

¿Guardarlos antes %2?</translation>
    </message>
    <message>
        <source>Reading from the encoder replaces edits that were neither sent nor saved:
%1

Read anyway?</source>
        <translation>Leer del codificador sustituye cambios que no se enviaron ni guardaron:
%1

¿Leer de todos modos?</translation>
    </message>
    <message>
        <source>&amp;Read Anyway</source>
        <translation>&amp;Leer de todos modos</translation>
    </message>
    <message>
        <source>&amp;Send Anyway</source>
        <translation>&amp;Enviar de todos modos</translation>
    </message>
    <message>
        <source>Find Encoder...</source>
        <translation>Buscar codificador...</translation>
    </message>
    <message>
        <source>No port chosen yet: %1</source>
        <translation>Aún no hay puerto elegido: %1</translation>
    </message>
    <message>
        <source>%1: no such device. %2</source>
        <translation>%1: el dispositivo no existe. %2</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Abrir</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; no longer exists. It has been taken off the recent files.</source>
        <translation>El archivo «%1» ya no existe. Se ha quitado de los archivos recientes.</translation>
    </message>
    <message>
        <source>Save &amp;As</source>
        <translation>Guardar &amp;como</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Editar</translation>
    </message>
    <message>
        <source>&amp;Connection</source>
        <translation>&amp;Conexión</translation>
    </message>
    <message>
        <source>&amp;Read All</source>
        <translation>&amp;Leer todo</translation>
    </message>
    <message>
        <source>&amp;Send All</source>
        <translation>&amp;Enviar todo</translation>
    </message>
    <message>
        <source>Send &amp;Changes</source>
        <translation>Enviar &amp;cambios</translation>
    </message>
    <message>
        <source>Co&amp;mpare with Encoder</source>
        <translation>Co&amp;mparar con el codificador</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opciones</translation>
    </message>
    <message>
        <source>Windows-1252 (as typed)</source>
        <translation>Windows-1252 (tal como se escribe)</translation>
    </message>
    <message>
        <source>RDS character set</source>
        <translation>Juego de caracteres RDS</translation>
    </message>
    <message>
        <source>&amp;Find Encoder...</source>
        <translation>&amp;Buscar codificador...</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>&amp;Receiver Preview</source>
        <translation>&amp;Vista del receptor</translation>
    </message>
    <message>
        <source>Status &amp;History</source>
        <translation>&amp;Historial de estado</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>Velmora &amp;Website</source>
        <translation>Sitio &amp;web de Velmora</translation>
    </message>
    <message>
        <source>Velmora &amp;Email</source>
        <translation>&amp;Correo de Velmora</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Acerca &amp;de</translation>
    </message>
    <message>
        <source>starting new settings</source>
        <extracomment>Completes &quot;Save them before %2?&quot;</extracomment>
        <translation>de empezar ajustes nuevos</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Enviar</translation>
    </message>
    <message>
        <source>Verification: every %1, no pass yet</source>
        <translation>Verificación: cada %1, aún sin pasada</translation>
    </message>
    <message>
        <source>Verification: every %1, last %2: %3</source>
        <translation>Verificación: cada %1, última %2: %3</translation>
    </message>
    <message>
        <source>Verification: off</source>
        <translation>Verificación: desactivada</translation>
    </message>
    <message>
        <source>%1: the encoder holds &quot;%2&quot;, the record says &quot;%3&quot;</source>
        <translation>%1: el codificador contiene «%2», el registro dice «%3»</translation>
    </message>
    <message>
        <source>Encoder memory was reset</source>
        <translation>La memoria del codificador se reinició</translation>
    </message>
    <message>
        <source>Encoder differs from the record: 1 item</source>
        <translation>El codificador difiere del registro: 1 elemento</translation>
    </message>
    <message numerus="yes">
        <source>Encoder differs from the record: %n items</source>
        <translation>
            <numerusform>El codificador difiere del registro: %n elemento</numerusform>
            <numerusform>El codificador difiere del registro: %n elementos</numerusform>
        </translation>
    </message>
    <message>
        <source>Verification failed</source>
        <translation>La verificación falló</translation>
    </message>
    <message>
        <source>Record %1</source>
        <translation>Registro %1</translation>
    </message>
    <message>
        <source>Record confirmed %1</source>
        <translation>Registro confirmado %1</translation>
    </message>
    <message>
        <source> (and %1 more)</source>
        <translation> (y %1 más)</translation>
    </message>
    <message>
        <source>Cancel the exchange with the encoder</source>
        <translation>Cancelar el intercambio con el codificador</translation>
    </message>
    <message>
        <source>&amp;Manual</source>
        <translation>&amp;Manual</translation>
    </message>
    <message>
        <source>Manual for This &amp;Tab</source>
        <translation>Manual de esta &amp;pestaña</translation>
    </message>
    <message>
        <source>&amp;Keyboard Shortcuts</source>
        <translation>Atajos de &amp;teclado</translation>
    </message>
</context>
<context>
    <name>corvex::ManualHelp</name>
    <message>
        <source>The manual was not found. It was looked for in:</source>
        <translation>No se encontró el manual. Se buscó en:</translation>
    </message>
</context>
<context>
    <name>corvex::NetworkPortDialog</name>
    <message>
        <source>Network Port</source>
        <translation>Puerto de red</translation>
    </message>
    <message>
        <source>device server name or address</source>
        <translation>nombre o dirección del servidor de puertos</translation>
    </message>
    <message>
        <source>A serial device server in raw TCP mode. Raw TCP carries no authentication: use it on the station&apos;s private network or through a VPN.</source>
        <translation>Un servidor de puertos serie en modo TCP sin procesar. El TCP sin procesar no tiene autenticación: úselo en la red privada de la estación o a través de una VPN.</translation>
    </message>
    <message>
        <source>&amp;Host:</source>
        <translation>&amp;Host:</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Puerto:</translation>
    </message>
</context>
<context>
    <name>corvex::PortMenu</name>
    <message>
        <source>&amp;Network Port...</source>
        <translation>&amp;Puerto de red...</translation>
    </message>
    <message>
        <source>Station &amp;Service...</source>
        <translation>&amp;Servicio de estación...</translation>
    </message>
    <message>
        <source> (no such device)</source>
        <translation> (el dispositivo no existe)</translation>
    </message>
    <message>
        <source>Station &amp;Service (%1)...</source>
        <translation>&amp;Servicio de estación (%1)...</translation>
    </message>
    <message>
        <source>&amp;Network Port (%1)...</source>
        <translation>&amp;Puerto de red (%1)...</translation>
    </message>
</context>
<context>
    <name>corvex::PsnTab</name>
    <message>
        <source>The segment&apos;s place in its column: under &quot;11-20&quot;, 3 is segment 13</source>
        <translation>Lugar del segmento en su columna: bajo «11-20», 3 es el segmento 13</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Página %1</translation>
    </message>
    <message>
        <source>Insert Text</source>
        <translation>Insertar texto</translation>
    </message>
    <message>
        <source>Scrolling Text</source>
        <translation>Texto móvil</translation>
    </message>
    <message>
        <source>Make Active</source>
        <translation>Activar</translation>
    </message>
    <message>
        <source>&amp;Read</source>
        <translation>&amp;Leer</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>E&amp;nviar</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>&amp;Borrar</translation>
    </message>
    <message>
        <source>Loop delay of the selected page</source>
        <translation>Duración de la página elegida</translation>
    </message>
    <message>
        <source>Loop &amp;delay</source>
        <translation>&amp;Duración</translation>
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
        <translation>Error al guardar el archivo %1
%2</translation>
    </message>
    <message>
        <source>Error opening file %1
%2</source>
        <translation>Error al abrir el archivo %1
%2</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Not allowed: %1</source>
        <translation>No permitido: %1</translation>
    </message>
</context>
<context>
    <name>corvex::RadioMarks</name>
    <message>
        <source>A radio shows: %1</source>
        <translation>Un receptor muestra: %1</translation>
    </message>
</context>
<context>
    <name>corvex::RadioTextTab</name>
    <message>
        <source>Enable</source>
        <translation>Activar</translation>
    </message>
    <message>
        <source>&amp;Read</source>
        <translation>&amp;Leer</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>E&amp;nviar</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>&amp;Borrar</translation>
    </message>
    <message>
        <source>Send This Entry</source>
        <translation>Enviar esta entrada</translation>
    </message>
    <message>
        <source>Read This Entry</source>
        <translation>Leer esta entrada</translation>
    </message>
</context>
<context>
    <name>corvex::RadioTextUse</name>
    <message>
        <source>Not broadcast: the entry has no Time, so it goes out as not in use.</source>
        <translation>No se emite: la entrada no tiene tiempo, así que sale como no usada.</translation>
    </message>
    <message>
        <source>Not broadcast: Time %1 marks the entry as not in use.</source>
        <translation>No se emite: el tiempo %1 marca la entrada como no usada.</translation>
    </message>
    <message>
        <source>Not broadcast: Time &quot;%1&quot; is not a number from 1 to 99, so the entry goes out as not in use.</source>
        <translation>No se emite: el tiempo «%1» no es un número de 1 a 99, así que la entrada sale como no usada.</translation>
    </message>
</context>
<context>
    <name>corvex::ReceiverPreview</name>
    <message>
        <source>schedule</source>
        <translation>programación</translation>
    </message>
    <message>
        <source>made active</source>
        <translation>activada</translation>
    </message>
    <message>
        <source>no schedule, none made active</source>
        <translation>sin programación ni página activada</translation>
    </message>
    <message>
        <source>%1: not known; the encoder has not confirmed it since the port was chosen or the settings were opened</source>
        <translation>%1: desconocido; el codificador no lo ha confirmado desde que se eligió el puerto o se abrieron los ajustes</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Música</translation>
    </message>
    <message>
        <source>Speech</source>
        <translation>Palabra</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Show the next segment or RadioText entry now</source>
        <translation>Mostrar ya el siguiente segmento o entrada RadioText</translation>
    </message>
    <message>
        <source>RBDS programme types</source>
        <translation>Tipos PTY RBDS</translation>
    </message>
    <message>
        <source>The programme type names of North American (RBDS) radios</source>
        <translation>Los nombres de tipo de programa de los receptores norteamericanos (RBDS)</translation>
    </message>
    <message>
        <source>On air:</source>
        <translation>En antena:</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Segment %1</source>
        <translation>Segmento %1</translation>
    </message>
    <message>
        <source>Radiotext entry %1</source>
        <translation>Entrada Radiotext %1</translation>
    </message>
    <message>
        <source>Page %1 (%2)</source>
        <translation>Página %1 (%2)</translation>
    </message>
    <message>
        <source>Nothing to warn of.</source>
        <translation>Ningún aviso.</translation>
    </message>
    <message>
        <source>%1 %2:00</source>
        <translation>%1 %2:00</translation>
    </message>
    <message>
        <source>&quot;%1&quot;</source>
        <translation>«%1»</translation>
    </message>
    <message>
        <source>Schedule %1: page %2 has no segment in use</source>
        <translation>Programación %1: la página %2 no tiene ningún segmento en uso</translation>
    </message>
    <message>
        <source>Radiotext entry %1: %2 has time %3, not broadcast</source>
        <translation>Entrada Radiotext %1: %2 tiene el tiempo %3, no se emite</translation>
    </message>
    <message>
        <source>Radiotext entry %1: %2 has time that is not a number: %3, not broadcast</source>
        <translation>Entrada Radiotext %1: %2 tiene un tiempo que no es un número: %3, no se emite</translation>
    </message>
    <message>
        <source>PSN page %1: on air now (%2) with an empty PS</source>
        <translation>PSN página %1: en antena ahora (%2) con un PS vacío</translation>
    </message>
    <message numerus="yes">
        <source>PSN page %1: %n segments change every %2 s; a loop delay of %3 s or more is easier to read on a radio</source>
        <translation>
            <numerusform>PSN página %1: %n segmento cambia cada %2 s; con una duración de %3 s o más se lee mejor en la radio</numerusform>
            <numerusform>PSN página %1: %n segmentos cambian cada %2 s; con una duración de %3 s o más se leen mejor en la radio</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>corvex::RecentFilesMenu</name>
    <message>
        <source>Open &amp;Recent</source>
        <translation>Abrir &amp;reciente</translation>
    </message>
    <message>
        <source>&amp;Clear Recent</source>
        <translation>&amp;Vaciar la lista</translation>
    </message>
</context>
<context>
    <name>corvex::ScheduleTab</name>
    <message>
        <source>&amp;Read</source>
        <translation>&amp;Leer</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>E&amp;nviar</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>&amp;Borrar</translation>
    </message>
</context>
<context>
    <name>corvex::ShortcutsDialog</name>
    <message>
        <source>%1 tab</source>
        <comment>a group of the list: the controls of a main tab</comment>
        <translation>Pestaña %1</translation>
    </message>
    <message>
        <source>Window</source>
        <comment>a group of the list: keys of the window itself</comment>
        <translation>Ventana</translation>
    </message>
    <message>
        <source>%1 menu</source>
        <comment>a group of the list: a menu&apos;s entries; %1 is its path</comment>
        <translation>Menú %1</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Atajos de teclado</translation>
    </message>
    <message>
        <source>Entry or control</source>
        <translation>Entrada o control</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Atajo</translation>
    </message>
    <message>
        <source>Mnemonic</source>
        <translation>Tecla de acceso</translation>
    </message>
</context>
<context>
    <name>corvex::StationServiceDialog</name>
    <message>
        <source>the socket path is missing</source>
        <translation>falta la ruta del socket</translation>
    </message>
    <message>
        <source>the socket path must start with /</source>
        <translation>la ruta del socket debe empezar por /</translation>
    </message>
    <message>
        <source>the socket&apos;s name is missing</source>
        <translation>falta el nombre del socket</translation>
    </message>
    <message>
        <source>&amp;Local socket</source>
        <translation>Socket &amp;local</translation>
    </message>
    <message>
        <source>&amp;Remote station</source>
        <translation>Estación &amp;remota</translation>
    </message>
    <message>
        <source>Station Service</source>
        <translation>Servicio de estación</translation>
    </message>
    <message>
        <source>the system&apos;s authorities</source>
        <translation>las autoridades del sistema</translation>
    </message>
    <message>
        <source>The station service (corvexd) that owns the encoder&apos;s line. The window takes its turn there, and its character set, port and baud rate are the service&apos;s. A remote station is reached over TLS with a token: give the file that holds it; the token itself is not kept here.</source>
        <translation>El servicio de estación (corvexd) al que pertenece la línea del codificador. La ventana espera allí su turno; el juego de caracteres, el puerto y la velocidad son los del servicio. A una estación remota se llega por TLS con un token: indique el archivo que lo contiene; el token en sí no se guarda aquí.</translation>
    </message>
    <message>
        <source>&amp;Socket:</source>
        <translation>&amp;Socket:</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Examinar...</translation>
    </message>
    <message>
        <source>Bro&amp;wse...</source>
        <translation>E&amp;xaminar...</translation>
    </message>
    <message>
        <source>&amp;Host:</source>
        <translation>&amp;Host:</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Puerto:</translation>
    </message>
    <message>
        <source>&amp;Token file:</source>
        <translation>Archivo de &amp;token:</translation>
    </message>
    <message>
        <source>&amp;CA file:</source>
        <translation>Archivo &amp;CA:</translation>
    </message>
    <message>
        <source>Ca&amp;ncel</source>
        <translation>Ca&amp;ncelar</translation>
    </message>
    <message>
        <source>Token File</source>
        <translation>Archivo de token</translation>
    </message>
    <message>
        <source>CA File</source>
        <translation>Archivo CA</translation>
    </message>
    <message>
        <source>the host is missing</source>
        <translation>falta el host</translation>
    </message>
    <message>
        <source>the port is missing</source>
        <translation>falta el puerto</translation>
    </message>
    <message>
        <source>the token file is missing</source>
        <translation>falta el archivo de token</translation>
    </message>
    <message>
        <source>the token file cannot be read</source>
        <translation>no se puede leer el archivo de token</translation>
    </message>
    <message>
        <source>the CA file cannot be read</source>
        <translation>no se puede leer el archivo CA</translation>
    </message>
</context>
<context>
    <name>corvex::StatusHistory</name>
    <message>
        <source>Status History</source>
        <translation>Historial de estado</translation>
    </message>
</context>
<context>
    <name>corvex::StatusTexts</name>
    <message>
        <source>Traffic announcement</source>
        <translation>Aviso de tráfico</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>Reloj</translation>
    </message>
    <message>
        <source>Radiotext</source>
        <translation>Radiotext</translation>
    </message>
    <message>
        <source>page %1</source>
        <translation>página %1</translation>
    </message>
    <message>
        <source>entry</source>
        <translation>entrada</translation>
    </message>
    <message>
        <source>tab</source>
        <translation>pestaña</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Básico</translation>
    </message>
    <message>
        <source>PSN page 1</source>
        <translation>PSN página 1</translation>
    </message>
    <message>
        <source>PSN pages 1%1%2</source>
        <translation>PSN páginas 1%1%2</translation>
    </message>
    <message>
        <source>Schedule %1</source>
        <translation>Programación %1</translation>
    </message>
    <message>
        <source>Schedule %1%2%3</source>
        <translation>Programación %1%2%3</translation>
    </message>
    <message>
        <source>nothing read, all kept as it was</source>
        <translation>nada leído, todo sigue igual</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 y %2</translation>
    </message>
    <message>
        <source>%1 read, the rest kept as it was</source>
        <translation>%1 leído, el resto sigue igual</translation>
    </message>
    <message>
        <source> (Edit → Undo Read All goes back)</source>
        <translation> (Editar → Deshacer: Leer todo lo revierte)</translation>
    </message>
    <message>
        <source> %1 baud</source>
        <translation> %1 baudios</translation>
    </message>
    <message>
        <source> (operator token)</source>
        <translation> (token de operador)</translation>
    </message>
    <message>
        <source> (monitor token)</source>
        <translation> (token de observador)</translation>
    </message>
    <message>
        <source>, %1 baud</source>
        <translation>, %1 baudios</translation>
    </message>
    <message>
        <source>Waiting for the line: %1 is sending (%2 ahead)</source>
        <translation>Esperando la línea: %1 está enviando (%2 delante)</translation>
    </message>
    <message>
        <source>%1 %2 of %3: %4</source>
        <translation>%1 %2 de %3: %4</translation>
    </message>
    <message>
        <source>%1 done %2</source>
        <translation>%1 hecho %2</translation>
    </message>
    <message>
        <source>%1 cancelled at %2</source>
        <translation>%1 cancelado en %2</translation>
    </message>
    <message>
        <source>%1 stopped at %2</source>
        <translation>%1 detenido en %2</translation>
    </message>
    <message>
        <source>%1 refused</source>
        <translation>%1 rechazado</translation>
    </message>
    <message>
        <source>%1 cancelled</source>
        <translation>%1 cancelado</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 falló</translation>
    </message>
    <message>
        <source>%1 cancelled, %2 kept as it was</source>
        <translation>%1 cancelado, %2 sigue igual</translation>
    </message>
    <message>
        <source>%1 failed, %2 kept as it was</source>
        <translation>%1 falló, %2 sigue igual</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n items sent (TA aside)</source>
        <translation>
            <numerusform>%1 de %n elemento enviado (sin TA)</numerusform>
            <numerusform>%1 de %n elementos enviados (sin TA)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Nothing is known about what the encoder holds: Send Changes will send all %n items (TA aside). Send them?</source>
        <translation>
            <numerusform>No se sabe qué contiene el codificador: Enviar cambios enviará %n elemento (sin TA). ¿Enviarlo?</numerusform>
            <numerusform>No se sabe qué contiene el codificador: Enviar cambios enviará los %n elementos (sin TA). ¿Enviarlos?</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 changed: TA, clock and RadioText not known, %2:%3</source>
        <translation>%1 cambiado: TA, reloj y RadioText desconocidos, %2:%3</translation>
    </message>
    <message>
        <source>Another port, baud rate or character set may reach another encoder: a read or send that carries the switches shows them again</source>
        <translation>Otro puerto, velocidad o juego de caracteres puede llegar a otro codificador: una lectura o un envío que lleve los interruptores los vuelve a mostrar</translation>
    </message>
    <message>
        <source>%1 on, %2:%3</source>
        <translation>%1 activado, %2:%3</translation>
    </message>
    <message>
        <source>%1 off, %2:%3</source>
        <translation>%1 desactivado, %2:%3</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>Baud rate</source>
        <translation>Velocidad</translation>
    </message>
    <message>
        <source>Network port</source>
        <translation>Puerto de red</translation>
    </message>
    <message>
        <source>Character set</source>
        <translation>Juego de caracteres</translation>
    </message>
</context>
<context>
    <name>corvex::SwitchMarks</name>
    <message>
        <source>The encoder&apos;s state is not known until a read or send</source>
        <translation>El estado del codificador es desconocido hasta una lectura o un envío</translation>
    </message>
    <message>
        <source>The encoder confirmed: on</source>
        <translation>Confirmado por el codificador: activado</translation>
    </message>
    <message>
        <source>The encoder confirmed: off</source>
        <translation>Confirmado por el codificador: desactivado</translation>
    </message>
</context>
<context>
    <name>corvex::TextInputDialog</name>
    <message>
        <source> — %1 too many</source>
        <translation> — %1 de más</translation>
    </message>
</context>
<context>
    <name>corvex::WeekLegend</name>
    <message>
        <source>The slot is enabled: the schedule plays its page</source>
        <translation>La hora está activa: la programación emite su página</translation>
    </message>
    <message>
        <source>scheduled</source>
        <translation>programada</translation>
    </message>
    <message>
        <source>The slot is not enabled: the page made active plays, else page 1</source>
        <translation>La hora no está activa: suena la página activada, si no la página 1</translation>
    </message>
    <message>
        <source>not enabled: fallback page</source>
        <translation>inactiva: página de reserva</translation>
    </message>
    <message>
        <source>The hour of the PC&apos;s clock</source>
        <translation>La hora del reloj del PC</translation>
    </message>
    <message>
        <source>now</source>
        <translation>ahora</translation>
    </message>
    <message>
        <source>pages</source>
        <translation>páginas</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Página %1</translation>
    </message>
</context>
<context>
    <name>corvex::WeekMap</name>
    <message>
        <source>schedule</source>
        <translation>programación</translation>
    </message>
    <message>
        <source>slot not enabled: the page made active</source>
        <translation>hora inactiva: la página activada</translation>
    </message>
    <message>
        <source>slot not enabled: page 1</source>
        <translation>hora inactiva: página 1</translation>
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
        <translation>Mié</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Jue</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Vie</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Sáb</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Dom</translation>
    </message>
    <message>
        <source>%1 %2:00</source>
        <translation>%1 %2:00</translation>
    </message>
    <message>
        <source>%1: page %2 (%3)</source>
        <translation>%1: página %2 (%3)</translation>
    </message>
</context>
<context>
    <name>corvex::WeekView</name>
    <message>
        <source>On air now: page %1 all week</source>
        <translation>En antena: página %1 toda la semana</translation>
    </message>
    <message>
        <source>On air now: page %1 until %2, then page %3</source>
        <translation>En antena: página %1 hasta las %2, luego página %3</translation>
    </message>
    <message>
        <source>On air now: page %1 until %2 %3, then page %4</source>
        <translation>En antena: página %1 hasta el %2 a las %3, luego página %4</translation>
    </message>
</context>
</TS>
