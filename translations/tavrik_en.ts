<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>AnalyserLink</name>
    <message>
        <source>Диапазон &quot;%1&quot; не входит в список диапазонов: выберите диапазон из списка</source>
        <translation>The band &quot;%1&quot; is not in the list of bands: choose a band from the list</translation>
    </message>
    <message>
        <source>Номер порта должен быть от 0 до 65535</source>
        <translation>The port number must be from 0 to 65535</translation>
    </message>
    <message>
        <source>Анализатор не отвечает: за %1 с после &quot;Старт&quot; с порта COM%2 (%3) не пришло ни одного байта. Проверьте номер порта, раздел [ports] в config.ini, кабель и питание анализатора</source>
        <translation>The analyser does not answer: not one byte came from port COM%2 (%3) in %1 s after &quot;Start&quot;. Check the port number, the [ports] section of config.ini, the cable and the analyser&apos;s power</translation>
    </message>
</context>
<context>
    <name>Bands</name>
    <message>
        <source>Заданный</source>
        <translation>Custom</translation>
    </message>
</context>
<context>
    <name>BigReadout</name>
    <message>
        <source>Крупно</source>
        <translation>Big read-out</translation>
    </message>
    <message>
        <source> · идет сканирование: %1</source>
        <translation> · sweeping: %1</translation>
    </message>
    <message>
        <source>КСВ —</source>
        <translation>SWR —</translation>
    </message>
    <message>
        <source>КСВ ≥ 9.99</source>
        <translation>SWR ≥ 9.99</translation>
    </message>
    <message>
        <source>КСВ %1</source>
        <translation>SWR %1</translation>
    </message>
    <message>
        <source>минимум на %1 кГц</source>
        <translation>minimum at %1 kHz</translation>
    </message>
    <message>
        <source>резонанса нет</source>
        <translation>no resonance</translation>
    </message>
    <message>
        <source>резонанс %1 кГц</source>
        <translation>resonance %1 kHz</translation>
    </message>
    <message>
        <source>Нажмите «Старт»</source>
        <translation>Press “Start”</translation>
    </message>
    <message>
        <source>КСВ ≤ 2 на %1 % диапазона %2</source>
        <translation>SWR ≤ 2 over %1 % of the %2 band</translation>
    </message>
    <message>
        <source>Esc — закрыть</source>
        <translation>Esc — close</translation>
    </message>
</context>
<context>
    <name>CableWindow</name>
    <message>
        <source>Не число от 0 до %1: &quot;%2&quot;</source>
        <translation>Not a number from 0 to %1: &quot;%2&quot;</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>В сканировании разомкнутого кабеля нет резонанса.</source>
        <translation>The open-end sweep has no resonance.</translation>
    </message>
    <message>
        <source>В сканировании замкнутого кабеля нет резонанса.</source>
        <translation>The shorted-end sweep has no resonance.</translation>
    </message>
    <message>
        <source>Резонансы не кратны одной частоте четверти волны: это сканирования одного кабеля, сначала разомкнутого, потом замкнутого?</source>
        <translation>The resonances are not multiples of a single quarter-wave frequency: are these sweeps of the same cable, first open, then shorted?</translation>
    </message>
    <message>
        <source>Оба сканирования резонируют одинаково на одной частоте: это не один кабель, разомкнутый и замкнутый (одно и то же сканирование дважды?).</source>
        <translation>Both sweeps resonate the same way at the same frequency: this is not one cable swept open and shorted (the same sweep twice?).</translation>
    </message>
    <message>
        <source>Введите длину кабеля или коэффициент укорочения, чтобы узнать второе.</source>
        <translation>Enter the cable length or the velocity factor to find the other.</translation>
    </message>
    <message>
        <source>Потери меньше, чем позволяет измерить разрешение анализатора (не больше %1 дБ при 10 МГц).</source>
        <translation>The loss is below the analyser&apos;s resolution (no more than %1 dB at 10 MHz).</translation>
    </message>
    <message>
        <source>Потери не видны: нет последовательного резонанса, а КСВ везде на пределе 9.99.</source>
        <translation>Loss not measurable: there is no series resonance, and the SWR is at its 9.99 limit everywhere.</translation>
    </message>
    <message>
        <source>Волновое сопротивление не определить: нет частот, где оба сканирования в пределах шкал анализатора.</source>
        <translation>Characteristic impedance cannot be found: there are no frequencies where both sweeps are within the analyser&apos;s scales.</translation>
    </message>
    <message>
        <source>Потери на 100 м — когда известна длина кабеля.</source>
        <translation>Loss per 100 m — once the cable length is known.</translation>
    </message>
    <message>
        <source>Введенная длина больше электрической длины кабеля (коэффициент укорочения вышел бы больше 1): это длина этого кабеля?</source>
        <translation>The length entered is greater than the cable&apos;s electrical length (the velocity factor would come out above 1): is this the length of this cable?</translation>
    </message>
    <message>
        <source>Кабель: измерить</source>
        <translation>Measure cable</translation>
    </message>
    <message>
        <source>Подключите кабель к анализатору и выберите диапазон («1-10 MHz», «10-20 MHz» или «20-30 MHz» подходят большинству кабелей). Снимите сканирование с разомкнутым дальним концом, затем с замкнутым.</source>
        <translation>Connect the cable to the analyser and choose a range (“1-10 MHz”, “10-20 MHz” or “20-30 MHz” suit most cables). Take a sweep with the far end open, then with it shorted.</translation>
    </message>
    <message>
        <source>Снять разомкнутый</source>
        <translation>Sweep open</translation>
    </message>
    <message>
        <source>Снять замкнутый</source>
        <translation>Sweep shorted</translation>
    </message>
    <message>
        <source>Из файла...</source>
        <translation>From file...</translation>
    </message>
    <message>
        <source>Конец разомкнут:</source>
        <translation>Far end open:</translation>
    </message>
    <message>
        <source>Конец замкнут:</source>
        <translation>Far end shorted:</translation>
    </message>
    <message>
        <source>если известна</source>
        <translation>if known</translation>
    </message>
    <message>
        <source>или коэффициент укорочения</source>
        <translation>or the velocity factor</translation>
    </message>
    <message>
        <source>Длина кабеля, м:</source>
        <translation>Cable length, m:</translation>
    </message>
    <message>
        <source>Коэффициент укорочения:</source>
        <translation>Velocity factor:</translation>
    </message>
    <message>
        <source>или кабель из таблицы:</source>
        <translation>or a cable from the list:</translation>
    </message>
    <message>
        <source>Отрезок на частоте, кГц:</source>
        <translation>Stub for frequency, kHz:</translation>
    </message>
    <message>
        <source>Применить как кабель</source>
        <translation>Use as feedline</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Конец</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Резонанс</source>
        <translation>Resonance</translation>
    </message>
    <message>
        <source>Частота, кГц</source>
        <translation>Frequency, kHz</translation>
    </message>
    <message>
        <source>R, Ом</source>
        <translation>R, Ω</translation>
    </message>
    <message>
        <source>n (λ/4)</source>
        <translation>n (λ/4)</translation>
    </message>
    <message>
        <source>Потери, дБ</source>
        <translation>Loss, dB</translation>
    </message>
    <message>
        <source>сканирование...</source>
        <translation>sweeping...</translation>
    </message>
    <message>
        <source> (прервано)</source>
        <translation> (interrupted)</translation>
    </message>
    <message>
        <source>Сканирование разомкнутого кабеля</source>
        <translation>Cable sweep, far end open</translation>
    </message>
    <message>
        <source>Сканирование замкнутого кабеля</source>
        <translation>Cable sweep, far end shorted</translation>
    </message>
    <message>
        <source>Сканирования (*.s1p *.csv *.txt);;Все файлы (*)</source>
        <translation>Sweeps (*.s1p *.csv *.txt);;All files (*)</translation>
    </message>
    <message>
        <source>Снимите или откройте сканирования кабеля.</source>
        <translation>Take or open sweeps of the cable.</translation>
    </message>
    <message>
        <source>Электрическая длина (длина / VF): %1; четверть волны на %2</source>
        <translation>Electrical length (length / VF): %1; quarter wave at %2</translation>
    </message>
    <message>
        <source> м</source>
        <translation> m</translation>
    </message>
    <message>
        <source> кГц</source>
        <translation> kHz</translation>
    </message>
    <message>
        <source>Коэффициент укорочения: %1</source>
        <translation>Velocity factor: %1</translation>
    </message>
    <message>
        <source>Длина кабеля: %1</source>
        <translation>Cable length: %1</translation>
    </message>
    <message>
        <source>Потери при 10 МГц: %1</source>
        <translation>Loss at 10 MHz: %1</translation>
    </message>
    <message>
        <source> дБ</source>
        <translation> dB</translation>
    </message>
    <message>
        <source> дБ на 100 м</source>
        <translation> dB per 100 m</translation>
    </message>
    <message>
        <source>разомкнут</source>
        <translation>open</translation>
    </message>
    <message>
        <source>замкнут</source>
        <translation>shorted</translation>
    </message>
    <message>
        <source>последовательный</source>
        <translation>series</translation>
    </message>
    <message>
        <source>параллельный</source>
        <translation>parallel</translation>
    </message>
    <message>
        <source>Введите частоту отрезка в кГц.</source>
        <translation>Enter the stub frequency in kHz.</translation>
    </message>
    <message>
        <source>Для длины отрезка нужен коэффициент укорочения: введите длину кабеля или коэффициент.</source>
        <translation>A stub length needs the velocity factor: enter the cable length or the factor.</translation>
    </message>
    <message>
        <source>Отрезок λ/4 на %1 кГц: %2 м (разомкнутый — короткое замыкание на входе, замкнутый — разрыв); λ/2: %3 м (повторяет нагрузку).</source>
        <translation>λ/4 stub at %1 kHz: %2 m (open end — a short at the input, shorted end — an open); λ/2: %3 m (repeats the load).</translation>
    </message>
    <message numerus="yes">
        <source>%1: %2–%3 кГц, %n точек</source>
        <translation>
            <numerusform>%1: %2–%3 kHz, %n point</numerusform>
            <numerusform>%1: %2–%3 kHz, %n points</numerusform>
        </translation>
    </message>
    <message>
        <source>Всего один резонанс, на %1 кГц: его порядок, а значит и длина, не определен. Снимите диапазон, который начинается ниже %2 кГц.</source>
        <translation>Only one resonance, at %1 kHz: its order, and so the length, is not fixed. Sweep a band that starts below %2 kHz.</translation>
    </message>
    <message>
        <source>Все резонансы на одной частоте, %1 кГц: их порядок, а значит и длина, не определен. Снимите диапазон, который начинается ниже %2 кГц.</source>
        <translation>Every resonance is at one frequency, %1 kHz: their order, and so the length, is not fixed. Sweep a band that starts below %2 kHz.</translation>
    </message>
    <message>
        <source>Сканирования не дают одного волнового сопротивления (разброс %1 Ом, а точность отсчетов допускает %2 Ом): это не один кабель, разомкнутый и замкнутый.</source>
        <translation>The sweeps give no one characteristic impedance (spread %1 Ω where the readings allow %2 Ω): they are not one line open and shorted.</translation>
    </message>
    <message>
        <source>Резонансы не идут на каждой кратной одной частоты четверти волны, последовательный и параллельный по очереди, как у кабеля: это сканирования одного кабеля?</source>
        <translation>The resonances do not come at every multiple of one quarter-wave frequency, series and parallel in turn, as a line&apos;s do: are both sweeps of the same line?</translation>
    </message>
    <message>
        <source>волновое сопротивление 50 Ом (для него нужны оба сканирования)</source>
        <translation>an impedance of 50 Ω (it needs both sweeps)</translation>
    </message>
    <message>
        <source>волновое сопротивление 50 Ом (у сканирований нет общих частот в пределах шкал)</source>
        <translation>an impedance of 50 Ω (the sweeps share no frequency within the analyser&apos;s scales)</translation>
    </message>
    <message>
        <source>потери 0 дБ (меньше разрешения анализатора: не больше %1 дБ при 10 МГц)</source>
        <translation>a loss of 0 dB (below the analyser&apos;s resolution: at most %1 dB at 10 MHz)</translation>
    </message>
    <message>
        <source>потери 0 дБ (не видны в сканированиях)</source>
        <translation>a loss of 0 dB (not seen in the sweeps)</translation>
    </message>
    <message>
        <source>электрическую длину при коэффициенте укорочения 1 (длина и коэффициент не введены; для пересчета на антенну этого достаточно)</source>
        <translation>the electrical length at a velocity factor of 1 (neither the length nor the factor was typed; that is enough to see the antenna&apos;s end)</translation>
    </message>
    <message>
        <source>«Применить как кабель» примет: %1.</source>
        <translation>“Use as feedline” will take: %1.</translation>
    </message>
    <message>
        <source>Кабель выглядит как согласованная нагрузка (КСВ около 1, резонансов нет): на этом диапазоне потери в нем слишком велики. Снимите диапазон ниже.</source>
        <translation>The line looks like a matched load (SWR near 1, no resonance): its loss is too high at this band. Sweep a lower band.</translation>
    </message>
    <message numerus="yes">
        <source>Волновое сопротивление: %1 Ом (разброс %2 Ом по %n частотам)</source>
        <translation>
            <numerusform>Characteristic impedance: %1 Ω (spread %2 Ω over %n frequency)</numerusform>
            <numerusform>Characteristic impedance: %1 Ω (spread %2 Ω over %n frequencies)</numerusform>
        </translation>
    </message>
    <message>
        <source>электрическую длину при коэффициенте укорочения 1 (введенная длина не подходит этому кабелю)</source>
        <translation>the electrical length at a velocity factor of 1 (the length typed does not fit this line)</translation>
    </message>
    <message>
        <source>Эти два сканирования — не один кабель: потери, которые показывает каждое, или R на резонансах не сходятся (антенна вместо разомкнутого кабеля?).</source>
        <translation>These two sweeps are not one cable: the loss each shows, or the R at the resonances, disagree (an antenna instead of the open line?).</translation>
    </message>
</context>
<context>
    <name>ChartOps</name>
    <message>
        <source>КСВ с согласующей цепью</source>
        <translation>SWR with matching network</translation>
    </message>
    <message>
        <source>КСВ</source>
        <translation>SWR</translation>
    </message>
    <message>
        <source>, предыдущее</source>
        <translation>, previous</translation>
    </message>
    <message>
        <source>, опорная</source>
        <translation>, reference</translation>
    </message>
    <message>
        <source>Не удалось сохранить изображение %1: %2</source>
        <translation>Could not save the image %1: %2</translation>
    </message>
    <message>
        <source>   сплошные линии: текущее сканирование</source>
        <translation>   solid lines: current sweep</translation>
    </message>
    <message>
        <source>, пунктир: предыдущее</source>
        <translation>, dotted: previous</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Последовательный порт:</source>
        <translation>Serial port:</translation>
    </message>
    <message>
        <source>Tavrik %1
Программа для антенного анализатора на последовательном порту.

Файл настроек: %2
Файл &quot;В файл&quot;: %3

Лицензия: GNU GPL версии 3 или более поздней.</source>
        <translation>Tavrik %1
A program for an antenna analyser on a serial port.

Settings file: %2
&quot;To file&quot; output: %3

Licence: GNU GPL version 3 or later.</translation>
    </message>
</context>
<context>
    <name>Failure</name>
    <message>
        <source>это не обычный файл</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл %1: %2</source>
        <translation>Could not read the file %1: %2</translation>
    </message>
    <message>
        <source>Нечего записывать: для текущего сканирования не построен график (нажмите &quot;График&quot;)</source>
        <translation>Nothing to write: the current sweep has not been graphed (press &quot;Graph&quot;)</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1: %2</source>
        <translation>Could not write the file %1: %2</translation>
    </message>
    <message>
        <source>Неизвестный формат файла %1: ожидается расширение .s1p, .csv или .txt</source>
        <translation>Unknown file format %1: the extension must be .s1p, .csv or .txt</translation>
    </message>
    <message>
        <source>Формат .txt хранит частоту в целых кГц: точки %1 (%2 Гц) и %3 (%4 Гц) совпали бы; сохраните в .csv или .s1p</source>
        <translation>The .txt format keeps the frequency in whole kHz: points %1 (%2 Hz) and %3 (%4 Hz) would become one; save as .csv or .s1p</translation>
    </message>
    <message>
        <source>Файл %1 слишком велик: допустимо не более 64 МБ</source>
        <translation>The file %1 is too large: 64 MB at most</translation>
    </message>
    <message>
        <source>Нет начатого сканирования: сначала нажмите &quot;Старт&quot;</source>
        <translation>No sweep started: press &quot;Start&quot; first</translation>
    </message>
    <message>
        <source>Неизвестный код шага частоты &apos;%1&apos; в заголовке (ожидается 1, 2, 3 или 4)</source>
        <translation>Unknown frequency step code &apos;%1&apos; in the header (1, 2, 3 or 4 expected)</translation>
    </message>
    <message>
        <source>канал никто не читает</source>
        <translation>nobody reads the pipe</translation>
    </message>
    <message>
        <source>это файл журнала %1</source>
        <translation>it is the journal&apos;s file %1</translation>
    </message>
</context>
<context>
    <name>FeedlineDialog</name>
    <message>
        <source> м</source>
        <translation> m</translation>
    </message>
    <message>
        <source>На антенне: %1, %2</source>
        <translation>At the antenna: %1, %2</translation>
    </message>
    <message>
        <source>На антенне: измеренный кабель %1 Ом, VF %2, %3 дБ/100 м, %4</source>
        <translation>At the antenna: measured cable %1 Ω, VF %2, %3 dB/100 m, %4</translation>
    </message>
    <message>
        <source>На антенне: свой кабель %1 Ом, VF %2, %3 дБ/100 м, %4</source>
        <translation>At the antenna: custom cable %1 Ω, VF %2, %3 dB/100 m, %4</translation>
    </message>
    <message>
        <source>Кабель</source>
        <translation>Feedline</translation>
    </message>
    <message>
        <source>свой</source>
        <translation>custom</translation>
    </message>
    <message>
        <source>измеренный</source>
        <translation>measured</translation>
    </message>
    <message>
        <source> Ом</source>
        <translation> Ω</translation>
    </message>
    <message>
        <source> дБ</source>
        <translation> dB</translation>
    </message>
    <message>
        <source>Показывать на антенне</source>
        <translation>Show at the antenna</translation>
    </message>
    <message>
        <source>Кабель:</source>
        <translation>Cable:</translation>
    </message>
    <message>
        <source>Длина:</source>
        <translation>Length:</translation>
    </message>
    <message>
        <source>Волновое сопротивление:</source>
        <translation>Characteristic impedance:</translation>
    </message>
    <message>
        <source>Коэффициент укорочения:</source>
        <translation>Velocity factor:</translation>
    </message>
    <message>
        <source>Потери на 100 м при 10 МГц:</source>
        <translation>Loss per 100 m at 10 MHz:</translation>
    </message>
</context>
<context>
    <name>FieldMode</name>
    <message>
        <source>цель (середина диапазона) %1 кГц</source>
        <translation>target (band centre) %1 kHz</translation>
    </message>
    <message>
        <source>цель %1 кГц</source>
        <translation>target %1 kHz</translation>
    </message>
    <message>
        <source> · по %1 см с каждого плеча</source>
        <translation> · %1 cm per leg</translation>
    </message>
    <message>
        <source> · у диполя по %1 см с каждого плеча</source>
        <translation> · on a dipole, %1 cm per leg</translation>
    </message>
    <message>
        <source>Звук КСВ: на этом компьютере нет устройства вывода звука. Программа работает как обычно, только без звука.</source>
        <translation>SWR tone: this computer has no audio output device. The program works as usual, just without sound.</translation>
    </message>
    <message>
        <source>анализатор молчит с %1</source>
        <translation>analyser silent since %1</translation>
    </message>
    <message>
        <source>анализатор потерян</source>
        <translation>analyser lost</translation>
    </message>
    <message>
        <source>устройство отвечает, но не сканированием</source>
        <translation>the device answers, but not with a sweep</translation>
    </message>
    <message>
        <source>порт анализатора не открывается</source>
        <translation>the analyser&apos;s port does not open</translation>
    </message>
</context>
<context>
    <name>Journal</name>
    <message>
        <source>Журнал %1: %2</source>
        <translation>Journal %1: %2</translation>
    </message>
    <message>
        <source>Журнал недоступен: нет драйвера SQLite (установите пакет libqt6sql6-sqlite)</source>
        <translation>The journal is unavailable: no SQLite driver (install the package libqt6sql6-sqlite)</translation>
    </message>
    <message>
        <source>Журнал %1 поврежден (%2), и его не удалось отложить в сторону</source>
        <translation>The journal %1 is damaged (%2) and could not be moved aside</translation>
    </message>
    <message>
        <source>Журнал %1 поврежден или не является журналом (%2): он отложен как %3, начат новый</source>
        <translation>The journal %1 is damaged or no journal (%2): it was moved aside as %3, and a new one begun</translation>
    </message>
    <message>
        <source>Журнал %1 записан более новой версией программы (схема %2, эта знает до %3): обновите программу</source>
        <translation>The journal %1 was written by a newer version of the program (schema %2, this one knows up to %3): update the program</translation>
    </message>
    <message>
        <source>Журнал: нет перехода к схеме %1</source>
        <translation>Journal: no migration to schema %1</translation>
    </message>
    <message>
        <source>В журнале нет сканирования %1</source>
        <translation>The journal has no sweep %1</translation>
    </message>
    <message>
        <source>Журнала %1 нет: в нем еще нет ни одного сканирования</source>
        <translation>There is no journal %1: no sweep was kept in it yet</translation>
    </message>
    <message>
        <source>Файл %1 не журнал или поврежден: %2</source>
        <translation>The file %1 is no journal or is damaged: %2</translation>
    </message>
    <message>
        <source>У сканирования %1 нет байтов анализатора: оно взято из файла</source>
        <translation>Sweep %1 has no bytes of the analyser: it was kept from a file</translation>
    </message>
    <message>
        <source>Сканирование %1 в журнале повреждено: его точки не читаются</source>
        <translation>Sweep %1 of the journal is damaged: its points cannot be read</translation>
    </message>
    <message>
        <source>Журнал %1 поврежден (%2), и его сканирования не удалось сохранить: %3</source>
        <translation>The journal %1 is damaged (%2) and its sweeps could not be saved: %3</translation>
    </message>
    <message>
        <source>Журнал %1 был поврежден (%2): сохранено сканирований: %3, потеряно: %4; поврежденный файл отложен как %5</source>
        <translation>The journal %1 was damaged (%2): %3 sweeps saved, %4 lost; the damaged file was moved aside as %5</translation>
    </message>
    <message>
        <source>Журнал %1 уже сохранен другой программой</source>
        <translation>The journal %1 was saved by another program already</translation>
    </message>
    <message>
        <source>Журнал %1 поврежден и отложен как %2; его сохраненные сканирования — в %3</source>
        <translation>The journal %1 is damaged and was moved aside as %2; its saved sweeps are in %3</translation>
    </message>
</context>
<context>
    <name>JournalKeeper</name>
    <message>
        <source>Журнал: сканирование не сохранено: %1</source>
        <translation>Journal: the sweep was not kept: %1</translation>
    </message>
</context>
<context>
    <name>JournalTool</name>
    <message>
        <source>Антенна</source>
        <translation>Antenna</translation>
    </message>
    <message>
        <source>Антенна, которую вы измеряете (новые сканирования в журнале получат это имя; пусто — без имени):</source>
        <translation>The antenna you are measuring (new sweeps in the journal carry this name; empty: no name):</translation>
    </message>
</context>
<context>
    <name>JournalWindow</name>
    <message>
        <source>файл %1</source>
        <translation>file %1</translation>
    </message>
    <message>
        <source>обзор</source>
        <translation>survey</translation>
    </message>
    <message>
        <source>анализатор</source>
        <translation>analyser</translation>
    </message>
    <message>
        <source>Сканирование прервано: точки только до обрыва</source>
        <translation>The sweep was cut short: its points only up to the break</translation>
    </message>
    <message>
        <source>%1 (прервано)</source>
        <translation>%1 (cut)</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Диапазон</source>
        <translation>Band</translation>
    </message>
    <message>
        <source>Антенна</source>
        <translation>Antenna</translation>
    </message>
    <message>
        <source>Точек</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Резонанс, кГц</source>
        <translation>Resonance, kHz</translation>
    </message>
    <message>
        <source>Мин. КСВ</source>
        <translation>Min. SWR</translation>
    </message>
    <message>
        <source>где, кГц</source>
        <translation>at, kHz</translation>
    </message>
    <message>
        <source>КСВ ≤ 2, кГц</source>
        <translation>SWR ≤ 2, kHz</translation>
    </message>
    <message>
        <source>Откуда</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Заметка</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Журнал сканирований</source>
        <translation>Sweep journal</translation>
    </message>
    <message>
        <source>с</source>
        <translation>from</translation>
    </message>
    <message>
        <source>по</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Диапазон:</source>
        <translation>Band:</translation>
    </message>
    <message>
        <source>Антенна:</source>
        <translation>Antenna:</translation>
    </message>
    <message>
        <source>Показать на графике</source>
        <translation>Show on the chart</translation>
    </message>
    <message>
        <source>Убрать с графика</source>
        <translation>Clear from the chart</translation>
    </message>
    <message>
        <source>Заметка...</source>
        <translation>Note...</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Отменить удаление</source>
        <translation>Undo removal</translation>
    </message>
    <message>
        <source>Импорт...</source>
        <translation>Import...</translation>
    </message>
    <message>
        <source>Экспорт...</source>
        <translation>Export...</translation>
    </message>
    <message>
        <source>Антенна во времени</source>
        <translation>Antenna over time</translation>
    </message>
    <message>
        <source>все</source>
        <translation>all</translation>
    </message>
    <message numerus="yes">
        <source>Сканирований: %n</source>
        <translation>
            <numerusform>%n sweep</numerusform>
            <numerusform>%n sweeps</numerusform>
        </translation>
    </message>
    <message>
        <source>Выберите сканирования в таблице</source>
        <translation>Choose sweeps in the table</translation>
    </message>
    <message>
        <source>На графике помещается не больше %1 сканирований</source>
        <translation>The chart holds at most %1 sweeps</translation>
    </message>
    <message>
        <source>Заметка к сканированию:</source>
        <translation>Note on the sweep:</translation>
    </message>
    <message>
        <source>Импорт сканирований</source>
        <translation>Import sweeps</translation>
    </message>
    <message>
        <source>Сканирования (*.s1p *.csv *.txt)</source>
        <translation>Sweeps (*.s1p *.csv *.txt)</translation>
    </message>
    <message>
        <source>Экспорт сканирования</source>
        <translation>Export the sweep</translation>
    </message>
    <message>
        <source>Touchstone (*.s1p);;CSV (*.csv);;Как принято (*.txt)</source>
        <translation>Touchstone (*.s1p);;CSV (*.csv);;As received (*.txt)</translation>
    </message>
    <message>
        <source>Папка для экспорта</source>
        <translation>Folder to export into</translation>
    </message>
    <message numerus="yes">
        <source>%1%2: %n сканирований</source>
        <translation>
            <numerusform>%1%2: %n sweep</numerusform>
            <numerusform>%1%2: %n sweeps</numerusform>
        </translation>
    </message>
    <message>
        <source>Точки этого сканирования в журнале повреждены и не читаются</source>
        <translation>The points of this sweep are damaged in the journal and cannot be read</translation>
    </message>
    <message>
        <source>%1 (повреждено)</source>
        <translation>%1 (damaged)</translation>
    </message>
    <message>
        <source>%1: это сканирование уже есть в журнале</source>
        <translation>%1: this sweep is in the journal already</translation>
    </message>
    <message>
        <source>Импортированы не все файлы:
%1</source>
        <translation>Not every file was imported:
%1</translation>
    </message>
</context>
<context>
    <name>LiveDrawing</name>
    <message>
        <source>; заголовок не читается</source>
        <translation>; header unreadable</translation>
    </message>
    <message>
        <source>; запись %1 не читается</source>
        <translation>; record %1 unreadable</translation>
    </message>
    <message>
        <source>Прервано: </source>
        <translation>Interrupted: </translation>
    </message>
    <message>
        <source>Готово: </source>
        <translation>Done: </translation>
    </message>
    <message>
        <source>, %1–%2 кГц</source>
        <translation>, %1–%2 kHz</translation>
    </message>
    <message>
        <source>, %1 с</source>
        <translation>, %1 s</translation>
    </message>
    <message>
        <source>Прием: </source>
        <translation>Receiving: </translation>
    </message>
    <message>
        <source>, %1 кГц</source>
        <translation>, %1 kHz</translation>
    </message>
    <message numerus="yes">
        <source>%n точек</source>
        <translation>
            <numerusform>%n point</numerusform>
            <numerusform>%n points</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MarkerPanel</name>
    <message>
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>f, кГц</source>
        <translation>f, kHz</translation>
    </message>
    <message>
        <source>КСВ</source>
        <translation>SWR</translation>
    </message>
    <message>
        <source>R, Ом</source>
        <translation>R, Ω</translation>
    </message>
    <message>
        <source>X, Ом</source>
        <translation>X, Ω</translation>
    </message>
    <message>
        <source>RL, дБ</source>
        <translation>RL, dB</translation>
    </message>
    <message>
        <source>|Z|, Ом</source>
        <translation>|Z|, Ω</translation>
    </message>
    <message>
        <source>Предыдущее: КСВ / R / X</source>
        <translation>Previous: SWR / R / X</translation>
    </message>
    <message>
        <source>Опорная: КСВ / R / X</source>
        <translation>Reference: SWR / R / X</translation>
    </message>
    <message>
        <source>вне сканирования</source>
        <translation>outside the sweep</translation>
    </message>
    <message>
        <source>нет сканирования</source>
        <translation>no sweep</translation>
    </message>
    <message>
        <source>L %1 нГн</source>
        <translation>L %1 nH</translation>
    </message>
    <message>
        <source>C %1 пФ</source>
        <translation>C %1 pF</translation>
    </message>
    <message>
        <source>Значения между точками сканирования интерполированы линейно по частоте, а не взяты у ближайшей точки. Δ: текущее минус предыдущее (опорное).</source>
        <translation>Values between sweep points are interpolated linearly in frequency, not taken from the nearest point. Δ: current minus previous (reference).</translation>
    </message>
    <message>
        <source>Кривые журнала: КСВ / R / X</source>
        <translation>Journal traces: SWR / R / X</translation>
    </message>
</context>
<context>
    <name>MatchWindow</name>
    <message>
        <source>L %1 нГн</source>
        <translation>L %1 nH</translation>
    </message>
    <message>
        <source>L %1 мкГн</source>
        <translation>L %1 µH</translation>
    </message>
    <message>
        <source>C %1 пФ</source>
        <translation>C %1 pF</translation>
    </message>
    <message>
        <source> последовательно</source>
        <translation> series</translation>
    </message>
    <message>
        <source> параллельно</source>
        <translation> shunt</translation>
    </message>
    <message>
        <source> параллельно антенне</source>
        <translation> shunt at the antenna</translation>
    </message>
    <message>
        <source> параллельно входу</source>
        <translation> shunt at the input</translation>
    </message>
    <message>
        <source>
КСВ ≤ 2: %1–%2 кГц (%3 кГц)</source>
        <translation>
SWR ≤ 2: %1–%2 kHz (%3 kHz)</translation>
    </message>
    <message>
        <source>
КСВ ≤ 2: уже шага сканирования</source>
        <translation>
SWR ≤ 2: narrower than the sweep step</translation>
    </message>
    <message>
        <source>Согласование</source>
        <translation>Matching</translation>
    </message>
    <message>
        <source> кГц</source>
        <translation> kHz</translation>
    </message>
    <message>
        <source>Частота:</source>
        <translation>Frequency:</translation>
    </message>
    <message>
        <source>Выбранная цепь рисуется на графике пунктиром: КСВ антенны с ней.</source>
        <translation>The selected network is drawn on the graph as a dashed line: the antenna&apos;s SWR with it.</translation>
    </message>
    <message>
        <source>%1: %2 кГц</source>
        <translation>%1: %2 kHz</translation>
    </message>
    <message>
        <source>своя</source>
        <translation>custom</translation>
    </message>
    <message>
        <source>%1 кГц, %2: Z = %3 %4 j%5 Ом</source>
        <translation>%1 kHz, %2: Z = %3 %4 j%5 Ω</translation>
    </message>
    <message>
        <source>
КСВ не выше 1.05: согласующая цепь не нужна.</source>
        <translation>
SWR no higher than 1.05: no matching network needed.</translation>
    </message>
</context>
<context>
    <name>MatchingTool</name>
    <message>
        <source>Постройте график сканирования: цепь рассчитывается по нему.</source>
        <translation>Graph the sweep first: the network is calculated from it.</translation>
    </message>
    <message>
        <source>маркер %1</source>
        <translation>marker %1</translation>
    </message>
    <message>
        <source>резонанс</source>
        <translation>resonance</translation>
    </message>
    <message>
        <source>минимум КСВ</source>
        <translation>SWR minimum</translation>
    </message>
    <message>
        <source>%1 кГц: R = %2 Ом — без активного сопротивления нагрузку L-цепью не согласовать.</source>
        <translation>%1 kHz: R = %2 Ω — a load with no resistance cannot be matched with an L network.</translation>
    </message>
    <message>
        <source>на антенне</source>
        <translation>at the antenna</translation>
    </message>
    <message>
        <source>на входе анализатора</source>
        <translation>at the analyser input</translation>
    </message>
</context>
<context>
    <name>Model</name>
    <message>
        <source>Модель: резонанс %1, мин. КСВ %2 на %3 кГц, КСВ ≤ 2: %4</source>
        <translation>Model: resonance %1, min. SWR %2 at %3 kHz, SWR ≤ 2: %4</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source> кГц</source>
        <translation> kHz</translation>
    </message>
    <message>
        <source>Нет точек сканирования для подгонки</source>
        <translation>The sweep has no points to fit</translation>
    </message>
    <message>
        <source>Измеренная антенна ведет себя как %1 (на %2 % короче модели %3 м)</source>
        <translation>The measured antenna behaves as a %1 (%2 % shorter than the %3 m model)</translation>
    </message>
    <message>
        <source>Измеренная антенна ведет себя как %1 (на %2 % длиннее модели %3 м)</source>
        <translation>The measured antenna behaves as a %1 (%2 % longer than the %3 m model)</translation>
    </message>
    <message>
        <source>; потери у питания %1 Ом</source>
        <translation>; loss at the feed %1 Ω</translation>
    </message>
    <message>
        <source>У модели нет резонанса около %1 кГц</source>
        <translation>The model has no resonance near %1 kHz</translation>
    </message>
    <message>
        <source>для резонанса на %1 кГц модель дает %2 м</source>
        <translation>for resonance at %1 kHz the model gives %2 m</translation>
    </message>
    <message>
        <source>: резонанс на цели</source>
        <translation>: resonance on target</translation>
    </message>
    <message>
        <source>: укоротить на %1 см</source>
        <translation>: shorten by %1 cm</translation>
    </message>
    <message>
        <source>: удлинить на %1 см</source>
        <translation>: lengthen by %1 cm</translation>
    </message>
    <message>
        <source> (по %1 см с плеча)</source>
        <translation> (%1 cm off each leg)</translation>
    </message>
    <message>
        <source>диполь</source>
        <translation>dipole</translation>
    </message>
    <message>
        <source>инвертированное V</source>
        <translation>inverted V</translation>
    </message>
    <message>
        <source>вертикал</source>
        <translation>vertical</translation>
    </message>
    <message>
        <source>рамка</source>
        <translation>loop</translation>
    </message>
    <message>
        <source>EFHW</source>
        <translation>EFHW</translation>
    </message>
    <message>
        <source>модель из файла</source>
        <translation>model from file</translation>
    </message>
    <message>
        <source>%1 × %2</source>
        <translation>%1 × %2</translation>
    </message>
    <message>
        <source>%1 %2 м, %3°</source>
        <translation>%1 %2 m, %3°</translation>
    </message>
    <message>
        <source>%1 %2 м, 1:%3</source>
        <translation>%1 %2 m, 1:%3</translation>
    </message>
    <message>
        <source>м</source>
        <translation>m</translation>
    </message>
    <message>
        <source>Модель считается на 1–1001 частотах</source>
        <translation>A model is computed at 1 to 1001 frequencies</translation>
    </message>
    <message>
        <source>Частоты модели должны быть выше 0</source>
        <translation>The model&apos;s frequencies must lie above 0</translation>
    </message>
    <message>
        <source>Длина провода модели должна быть больше 0</source>
        <translation>The model&apos;s wire must be longer than 0</translation>
    </message>
    <message>
        <source>Диаметр провода должен быть от 0 до 100 мм</source>
        <translation>The wire&apos;s diameter must lie between 0 and 100 mm</translation>
    </message>
    <message>
        <source>Высота не может быть меньше 0</source>
        <translation>The height cannot be below 0</translation>
    </message>
    <message>
        <source>Угол между плечами — от 0 до 180°</source>
        <translation>The angle between the legs lies between 0 and 180°</translation>
    </message>
    <message>
        <source>Вертикалу над землей нужны радиалы: от 1 до 64, длиной больше 0</source>
        <translation>A vertical above the ground needs radials: 1 to 64, longer than 0</translation>
    </message>
    <message>
        <source>Коэффициент трансформации — от 1 до 100</source>
        <translation>The transformer ratio lies between 1 and 100</translation>
    </message>
    <message>
        <source>В файле модели нет ни одного провода</source>
        <translation>The model file has no wire</translation>
    </message>
    <message>
        <source>Провод модели уходит в землю: поднимите антенну или уменьшите угол</source>
        <translation>A wire of the model goes into the ground: raise the antenna or narrow the angle</translation>
    </message>
    <message>
        <source>Файл модели больше %1 КБ: это не колода NEC?</source>
        <translation>The model file is larger than %1 KB: is it a NEC deck?</translation>
    </message>
    <message>
        <source>Строка файла модели не похожа на карту NEC: %1</source>
        <translation>A line of the model file is no NEC card: %1</translation>
    </message>
    <message>
        <source>Провод без сегментов в файле модели: %1</source>
        <translation>A wire without segments in the model file: %1</translation>
    </message>
    <message>
        <source>В файле модели больше %1 сегментов</source>
        <translation>The model file has more than %1 segments</translation>
    </message>
    <message>
        <source>Ответ nec2c не прочитать: %1</source>
        <translation>nec2c&apos;s answer cannot be read: %1</translation>
    </message>
    <message>
        <source>Расчет модели отменен</source>
        <translation>Model computation cancelled</translation>
    </message>
    <message>
        <source>Нет программы nec2c для расчета модели: установите пакет nec2c (sudo apt install nec2c)</source>
        <translation>No nec2c to compute the model: install the package nec2c (sudo apt install nec2c)</translation>
    </message>
    <message>
        <source>Нет временной папки для расчета модели: %1</source>
        <translation>No temporary folder to compute the model in: %1</translation>
    </message>
    <message>
        <source>Не записать колоду модели: %1</source>
        <translation>Cannot write the model&apos;s deck: %1</translation>
    </message>
    <message>
        <source>nec2c не запустился: %1</source>
        <translation>nec2c did not start: %1</translation>
    </message>
    <message>
        <source>nec2c не закончил расчет за %1 с: модель слишком велика?</source>
        <translation>nec2c did not finish within %1 s: is the model too large?</translation>
    </message>
    <message>
        <source>nec2c не рассчитал модель: %1</source>
        <translation>nec2c could not compute the model: %1</translation>
    </message>
    <message>
        <source>nec2c не оставил ответа: %1</source>
        <translation>nec2c left no answer: %1</translation>
    </message>
    <message numerus="yes">
        <source>%1 %2 м, %n радиалов по %3 м</source>
        <translation>
            <numerusform>%1 %2 m, %n radial of %3 m</numerusform>
            <numerusform>%1 %2 m, %n radials of %3 m</numerusform>
        </translation>
    </message>
    <message>
        <source>дельта-рамка %1 м</source>
        <translation>delta loop %1 m</translation>
    </message>
    <message>
        <source>квадратная рамка %1 м</source>
        <translation>square loop %1 m</translation>
    </message>
    <message>
        <source>Модель не объясняет сканирование: вероятно, влияние фидера или соседних проводов (ближе всего — %1, но расхождение |Γ| %2 при хорошем совпадении меньше %3)</source>
        <translation>The model does not explain the sweep: the feedline or nearby wires probably play a part (the closest is a %1, but |Γ| differs by %2, where a good match stays under %3)</translation>
    </message>
    <message>
        <source>Измеренная антенна ведет себя как модель из файла, все провода которой на %1 % короче</source>
        <translation>The measured antenna behaves as the model from the file with every wire %1 % shorter</translation>
    </message>
    <message>
        <source>Измеренная антенна ведет себя как модель из файла, все провода которой на %1 % длиннее</source>
        <translation>The measured antenna behaves as the model from the file with every wire %1 % longer</translation>
    </message>
    <message>
        <source>модель из файла резонирует на %1 кГц</source>
        <translation>the model from the file resonates at %1 kHz</translation>
    </message>
    <message>
        <source>для резонанса на %1 кГц все провода модели укоротить на %2 %</source>
        <translation>for resonance at %1 kHz shorten every wire of the model by %2 %</translation>
    </message>
    <message>
        <source>для резонанса на %1 кГц все провода модели удлинить на %2 %</source>
        <translation>for resonance at %1 kHz lengthen every wire of the model by %2 %</translation>
    </message>
    <message>
        <source>в свободном пространстве</source>
        <translation>in free space</translation>
    </message>
    <message>
        <source>%1 м над идеальной землей</source>
        <translation>%1 m over perfect ground</translation>
    </message>
    <message>
        <source>%1 м над средней землей</source>
        <translation>%1 m over average ground</translation>
    </message>
    <message>
        <source>%1 м над плохой землей</source>
        <translation>%1 m over poor ground</translation>
    </message>
    <message>
        <source>%1 м над морем</source>
        <translation>%1 m over the sea</translation>
    </message>
    <message>
        <source>модель: %1, %2</source>
        <translation>model: %1, %2</translation>
    </message>
    <message>
        <source>%1 %2 м на земле</source>
        <translation>%1 %2 m on the ground</translation>
    </message>
    <message>
        <source>Питание (EX) на сегменте %1, а в модели их %2</source>
        <translation>The feed (EX) is on segment %1, but the model has %2</translation>
    </message>
    <message>
        <source>Питание (EX) на проводе %1, которого в модели нет</source>
        <translation>The feed (EX) is on wire %1, which the model does not have</translation>
    </message>
    <message>
        <source>Питание (EX) на сегменте %1 провода %2, а в нем %3</source>
        <translation>The feed (EX) is on segment %1 of wire %2, which has %3</translation>
    </message>
    <message>
        <source>%1 — не файл колоды NEC</source>
        <translation>%1 is not a NEC deck file</translation>
    </message>
    <message>
        <source>Не открыть файл модели %1: %2</source>
        <translation>Cannot open the model file %1: %2</translation>
    </message>
    <message>
        <source>над идеальной землей</source>
        <translation>over perfect ground</translation>
    </message>
    <message>
        <source>над средней землей</source>
        <translation>over average ground</translation>
    </message>
    <message>
        <source>над плохой землей</source>
        <translation>over poor ground</translation>
    </message>
    <message>
        <source>над морем</source>
        <translation>over the sea</translation>
    </message>
    <message>
        <source>Карта модели «%1»: %2</source>
        <translation>The model&apos;s card “%1”: %2</translation>
    </message>
    <message>
        <source>поле «%1» — не конечное число</source>
        <translation>the field “%1” is no finite number</translation>
    </message>
    <message>
        <source>масштаб вне 1e-6 … 1e3</source>
        <translation>a scale outside 1e-6 … 1e3</translation>
    </message>
    <message>
        <source>у провода нет концов и радиуса</source>
        <translation>the wire has no ends and radius</translation>
    </message>
    <message>
        <source>провод нулевой длины</source>
        <translation>a wire of zero length</translation>
    </message>
    <message>
        <source>нет сегментов или радиус меньше 0</source>
        <translation>no segments, or a radius below 0</translation>
    </message>
    <message>
        <source>сегмент %1 м короче двух радиусов провода: вне модели тонкого провода NEC</source>
        <translation>a segment of %1 m is shorter than two radii of the wire: outside NEC&apos;s thin-wire model</translation>
    </message>
    <message>
        <source>сегмент %1 м длиннее четверти волны на %2 кГц</source>
        <translation>a segment of %1 m is longer than a quarter wave at %2 kHz</translation>
    </message>
    <message>
        <source>nec2c не рассчитал модель: R = %1 Ом на %2 кГц, модель вне пределов NEC</source>
        <translation>nec2c did not compute the model: R = %1 ohm at %2 kHz, the model is outside NEC&apos;s limits</translation>
    </message>
</context>
<context>
    <name>ModelWindow</name>
    <message>
        <source>Форма:</source>
        <translation>Shape:</translation>
    </message>
    <message>
        <source>Угол между плечами:</source>
        <translation>Angle between the legs:</translation>
    </message>
    <message>
        <source>Радиалов:</source>
        <translation>Radials:</translation>
    </message>
    <message>
        <source>Длина радиала, м:</source>
        <translation>Radial length, m:</translation>
    </message>
    <message>
        <source>Треугольник (дельта), вершиной вверх</source>
        <translation>Triangle (delta), apex up</translation>
    </message>
    <message>
        <source>Трансформатор:</source>
        <translation>Transformer:</translation>
    </message>
    <message>
        <source>Открыть...</source>
        <translation>Open...</translation>
    </message>
    <message>
        <source>Файл .nec:</source>
        <translation>.nec file:</translation>
    </message>
    <message>
        <source>Высота питания над землей, м:</source>
        <translation>Feed height above ground, m:</translation>
    </message>
    <message>
        <source>Диаметр провода, мм:</source>
        <translation>Wire diameter, mm:</translation>
    </message>
    <message>
        <source>Земля:</source>
        <translation>Ground:</translation>
    </message>
    <message>
        <source>Размеры для диапазона</source>
        <translation>Sizes for the band</translation>
    </message>
    <message>
        <source>Рассчитать</source>
        <translation>Compute</translation>
    </message>
    <message>
        <source>Подогнать к сканированию</source>
        <translation>Fit to the sweep</translation>
    </message>
    <message>
        <source>и потери у питания</source>
        <translation>and a loss at the feed</translation>
    </message>
    <message>
        <source>Убрать с графика</source>
        <translation>Remove from the chart</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Колода NEC</source>
        <translation>NEC deck</translation>
    </message>
    <message>
        <source>Колоды NEC (*.nec *.NEC);;Все файлы (*)</source>
        <translation>NEC decks (*.nec *.NEC);;All files (*)</translation>
    </message>
    <message>
        <source>Модель антенны</source>
        <translation>Antenna model</translation>
    </message>
    <message>
        <source>Полуволновый диполь</source>
        <translation>Half-wave dipole</translation>
    </message>
    <message>
        <source>Инвертированное V</source>
        <translation>Inverted V</translation>
    </message>
    <message>
        <source>Вертикал λ/4 с радиалами</source>
        <translation>λ/4 vertical with radials</translation>
    </message>
    <message>
        <source>Рамка в длину волны</source>
        <translation>Full-wave loop</translation>
    </message>
    <message>
        <source>Полуволна с питанием с конца (EFHW)</source>
        <translation>End-fed half wave (EFHW)</translation>
    </message>
    <message>
        <source>Свой файл .nec</source>
        <translation>Own .nec file</translation>
    </message>
    <message>
        <source>Свободное пространство</source>
        <translation>Free space</translation>
    </message>
    <message>
        <source>Идеальная земля</source>
        <translation>Perfect ground</translation>
    </message>
    <message>
        <source>Средняя земля (13, 5 мСм/м)</source>
        <translation>Average ground (13, 5 mS/m)</translation>
    </message>
    <message>
        <source>Плохая земля (5, 1 мСм/м)</source>
        <translation>Poor ground (5, 1 mS/m)</translation>
    </message>
    <message>
        <source>Морская вода (80, 5 См/м)</source>
        <translation>Sea water (80, 5 S/m)</translation>
    </message>
    <message>
        <source>Высота вертикала, м:</source>
        <translation>Vertical&apos;s height, m:</translation>
    </message>
    <message>
        <source>Периметр, м:</source>
        <translation>Perimeter, m:</translation>
    </message>
    <message>
        <source>Длина провода, м:</source>
        <translation>Wire length, m:</translation>
    </message>
    <message>
        <source>Общий масштаб длин проводов, при котором модель ближе всего к сканированию (наименьшие квадраты по коэффициенту отражения в точках с КСВ &lt; 5)</source>
        <translation>The common scale of the wire lengths that brings the model closest to the sweep (least squares on the reflection coefficient over the points with SWR &lt; 5)</translation>
    </message>
    <message>
        <source>Из своего файла .nec берутся только провода (GW, GA, GH, GM, GR, GS, GX, GC, SP, SM, SC) и место питания (EX); частоты, земля и вывод — наши.</source>
        <translation>From your own .nec file only the wires (GW, GA, GH, GM, GR, GS, GX, GC, SP, SM, SC) and the feed point (EX) are taken; the frequencies, ground and output are ours.</translation>
    </message>
</context>
<context>
    <name>Overlays</name>
    <message>
        <source>Резонанс: нет</source>
        <translation>Resonance: none</translation>
    </message>
    <message>
        <source>Резонанс: %1 кГц</source>
        <translation>Resonance: %1 kHz</translation>
    </message>
    <message>
        <source>   мин. КСВ %1 на %2 кГц</source>
        <translation>   min. SWR %1 at %2 kHz</translation>
    </message>
    <message>
        <source>%1%2–%3%4 кГц (%5 кГц)</source>
        <translation>%1%2–%3%4 kHz (%5 kHz)</translation>
    </message>
    <message>
        <source>
КСВ ≤ 2: %1</source>
        <translation>
SWR ≤ 2: %1</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>весь диапазон</source>
        <translation>whole band</translation>
    </message>
    <message>
        <source>нигде</source>
        <translation>nowhere</translation>
    </message>
    <message>
        <source>КСВ ≤ 2 на %1 кГц, %2 % диапазона</source>
        <translation>SWR ≤ 2 over %1 kHz, %2 % of the band</translation>
    </message>
    <message>
        <source>; диапазон за краем сканирования</source>
        <translation>; band extends beyond the sweep</translation>
    </message>
    <message>
        <source>Цель (середина диапазона) %1 кГц: </source>
        <translation>Target (band centre) %1 kHz: </translation>
    </message>
    <message>
        <source>Цель %1 кГц: </source>
        <translation>Target %1 kHz: </translation>
    </message>
    <message>
        <source>резонанс на цели (%1 кГц)</source>
        <translation>resonance on target (%1 kHz)</translation>
    </message>
    <message>
        <source>резонанс ниже на %1 кГц — укоротить на </source>
        <translation>resonance %1 kHz low — shorten by </translation>
    </message>
    <message>
        <source>резонанс ниже на %1 кГц — удлинить на </source>
        <translation>resonance %1 kHz low — lengthen by </translation>
    </message>
    <message>
        <source>резонанс выше на %1 кГц — укоротить на </source>
        <translation>resonance %1 kHz high — shorten by </translation>
    </message>
    <message>
        <source>резонанс выше на %1 кГц — удлинить на </source>
        <translation>resonance %1 kHz high — lengthen by </translation>
    </message>
    <message>
        <source>%1 см (%2 %; по %3 см с каждого плеча)</source>
        <translation>%1 cm (%2 %; %3 cm per leg)</translation>
    </message>
    <message>
        <source>%1 см (%2 %; у диполя по %3 см с каждого плеча)</source>
        <translation>%1 cm (%2 %; on a dipole, %3 cm per leg)</translation>
    </message>
    <message>
        <source>резонанс на цели</source>
        <translation>resonance on target</translation>
    </message>
    <message>
        <source>укоротить на %1 %</source>
        <translation>shorten by %1 %</translation>
    </message>
    <message>
        <source>удлинить на %1 %</source>
        <translation>lengthen by %1 %</translation>
    </message>
    <message>
        <source>укоротить на %1 см</source>
        <translation>shorten by %1 cm</translation>
    </message>
    <message>
        <source>удлинить на %1 см</source>
        <translation>lengthen by %1 cm</translation>
    </message>
    <message>
        <source>Повтор: сканирование 99 · Прием: 30005 точек, 30000 кГц, 99 с</source>
        <translation>Repeat: sweep 99 · Receiving: 30005 points, 30000 kHz, 99 s</translation>
    </message>
    <message>
        <source>мин. КСВ %1 на %2 кГц</source>
        <translation>min. SWR %1 at %2 kHz</translation>
    </message>
    <message numerus="yes">
        <source>… и еще %n строк</source>
        <translation>
            <numerusform>… and %n more line</numerusform>
            <numerusform>… and %n more lines</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Page</name>
    <message>
        <source>Антенна</source>
        <translation>Antenna</translation>
    </message>
    <message>
        <source>Подключение…</source>
        <translation>Connecting…</translation>
    </message>
    <message>
        <source>Связь с программой</source>
        <translation>Connection to the program</translation>
    </message>
    <message>
        <source>Мин. КСВ</source>
        <translation>Min. SWR</translation>
    </message>
    <message>
        <source>Резонанс</source>
        <translation>Resonance</translation>
    </message>
    <message>
        <source>кГц</source>
        <translation>kHz</translation>
    </message>
    <message>
        <source>КСВ по частоте</source>
        <translation>SWR vs frequency</translation>
    </message>
    <message>
        <source>Резонанс по сканированиям</source>
        <translation>Resonance sweep by sweep</translation>
    </message>
    <message>
        <source>Старт</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Повторять сканирование</source>
        <translation>Repeat sweep</translation>
    </message>
    <message>
        <source>Заданный</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>точка</source>
        <translation>point</translation>
    </message>
    <message>
        <source>точки</source>
        <translation>points</translation>
    </message>
    <message>
        <source>точек</source>
        <translation>points</translation>
    </message>
    <message>
        <source>нет резонанса</source>
        <translation>no resonance</translation>
    </message>
    <message>
        <source>Цель (середина диапазона) %1 кГц</source>
        <translation>Target (band centre) %1 kHz</translation>
    </message>
    <message>
        <source>Цель %1 кГц</source>
        <translation>Target %1 kHz</translation>
    </message>
    <message>
        <source>резонанс на цели</source>
        <translation>resonance on target</translation>
    </message>
    <message>
        <source> · резонанс %1 кГц</source>
        <translation> · resonance %1 kHz</translation>
    </message>
    <message>
        <source> · резонанс ниже на %1 кГц</source>
        <translation> · resonance %1 kHz low</translation>
    </message>
    <message>
        <source> · резонанс выше на %1 кГц</source>
        <translation> · resonance %1 kHz high</translation>
    </message>
    <message>
        <source>укоротить на %1 %</source>
        <translation>shorten by %1 %</translation>
    </message>
    <message>
        <source>удлинить на %1 %</source>
        <translation>lengthen by %1 %</translation>
    </message>
    <message>
        <source> · по %1 см с каждого плеча</source>
        <translation> · %1 cm per leg</translation>
    </message>
    <message>
        <source> · у диполя по %1 см с каждого плеча</source>
        <translation> · on a dipole, %1 cm per leg</translation>
    </message>
    <message>
        <source>укоротить на %1 см</source>
        <translation>shorten by %1 cm</translation>
    </message>
    <message>
        <source>удлинить на %1 см</source>
        <translation>lengthen by %1 cm</translation>
    </message>
    <message>
        <source>Сканирование: %1</source>
        <translation>Sweeping: %1</translation>
    </message>
    <message>
        <source>Готово: %1</source>
        <translation>Done: %1</translation>
    </message>
    <message>
        <source>Нажмите «Старт»</source>
        <translation>Press “Start”</translation>
    </message>
    <message>
        <source>на %1 кГц</source>
        <translation>at %1 kHz</translation>
    </message>
    <message>
        <source>КСВ</source>
        <translation>SWR</translation>
    </message>
    <message>
        <source>R, Ом</source>
        <translation>R, Ω</translation>
    </message>
    <message>
        <source>X, Ом</source>
        <translation>X, Ω</translation>
    </message>
    <message>
        <source>Идет сканирование…</source>
        <translation>Sweeping…</translation>
    </message>
    <message>
        <source>Сканирований пока нет</source>
        <translation>No sweeps yet</translation>
    </message>
    <message>
        <source>%1 кГц</source>
        <translation>%1 kHz</translation>
    </message>
    <message>
        <source>Нужно хотя бы одно сканирование с резонансом</source>
        <translation>Needs at least one sweep with a resonance</translation>
    </message>
    <message>
        <source>цель %1</source>
        <translation>target %1</translation>
    </message>
    <message>
        <source>Нет связи с программой, подключаюсь снова…</source>
        <translation>No connection to the program, reconnecting…</translation>
    </message>
    <message>
        <source>Программа не ответила</source>
        <translation>The program did not respond</translation>
    </message>
    <message>
        <source>Анализатор потерян</source>
        <translation>Analyser lost</translation>
    </message>
    <message>
        <source>Анализатор молчит с %1</source>
        <translation>Analyser silent since %1</translation>
    </message>
    <message>
        <source>Анализатор отвечает, но не сканированием</source>
        <translation>The analyser answers, but not with a sweep</translation>
    </message>
    <message>
        <source>Порт анализатора не открывается</source>
        <translation>The analyser&apos;s port does not open</translation>
    </message>
    <message>
        <source> — повтор через %1 с</source>
        <translation> — retrying in %1 s</translation>
    </message>
    <message>
        <source> — нажмите «Старт»</source>
        <translation> — press “Start”</translation>
    </message>
    <message>
        <source>Последнее сканирование: %1</source>
        <translation>Last sweep: %1</translation>
    </message>
    <message>
        <source>На антенне: %1, %2 м</source>
        <translation>At the antenna: %1, %2 m</translation>
    </message>
    <message>
        <source>На антенне: кабель %1 Ом, VF %2, %3 м</source>
        <translation>At the antenna: cable %1 Ω, VF %2, %3 m</translation>
    </message>
    <message>
        <source>Идет обзор диапазонов: Старт после его конца</source>
        <translation>A band survey is running: Start after it ends</translation>
    </message>
    <message>
        <source>Сканирование уже идет</source>
        <translation>A sweep is already arriving</translation>
    </message>
    <message>
        <source>Старт с телефона не разрешен</source>
        <translation>Start from the phone is not allowed</translation>
    </message>
    <message>
        <source>Старт не выполнен: %1</source>
        <translation>Not started: %1</translation>
    </message>
</context>
<context>
    <name>PhoneWindow</name>
    <message>
        <source>Телефон</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>Сканирование на телефоне у антенны: откройте адрес в браузере телефона или наведите камеру на код. Телефон и компьютер должны быть в одной сети.</source>
        <translation>Sweep from a phone at the antenna: open the address in the phone&apos;s browser or point its camera at the code. The phone and the computer must be on the same network.</translation>
    </message>
    <message>
        <source>Страница для телефона включена</source>
        <translation>Phone page enabled</translation>
    </message>
    <message>
        <source>Порт TCP:</source>
        <translation>TCP port:</translation>
    </message>
    <message>
        <source>Кнопки «Старт» и «Повторять сканирование» на телефоне</source>
        <translation>“Start” and “Repeat sweep” buttons on the phone</translation>
    </message>
    <message>
        <source>Постоянный адрес (ключ хранится в config.ini)</source>
        <translation>Permanent address (key kept in config.ini)</translation>
    </message>
    <message>
        <source>Без этого при каждом запуске программы адрес новый, и старая закладка на телефоне перестает открываться.</source>
        <translation>Without this the address changes every time the program starts, and an old bookmark on the phone stops working.</translation>
    </message>
    <message>
        <source>Копировать адрес</source>
        <translation>Copy address</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Открыто страниц: %1</source>
        <translation>Pages open: %1</translation>
    </message>
    <message>
        <source>Выключено: страница не открывается ни с какого устройства.</source>
        <translation>Off: the page cannot be opened from any device.</translation>
    </message>
</context>
<context>
    <name>QrCode</name>
    <message>
        <source>Адрес не помещается в QR-код</source>
        <translation>The address does not fit in a QR code</translation>
    </message>
</context>
<context>
    <name>RemoteServer</name>
    <message>
        <source>Не удалось открыть страницу для телефона на порту %1: %2. Выберите другой порт: «Порт TCP» в «Меню ▾ → Телефон...»</source>
        <translation>Cannot open the phone page on port %1: %2. Choose another port: “TCP port” in “Menu ▾ → Phone...”</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Tavrik %1</source>
        <translation>Tavrik %1</translation>
    </message>
    <message>
        <source>Не удалось записать отчёт %1: %2</source>
        <translation>Cannot write the report %1: %2</translation>
    </message>
    <message>
        <source>кабель</source>
        <translation>line</translation>
    </message>
    <message>
        <source>%1, %2 м: Z0 %3 Ом, VF %4, %5 дБ/100 м на 10 МГц</source>
        <translation>%1, %2 m: Z0 %3 Ω, VF %4, %5 dB/100 m at 10 MHz</translation>
    </message>
    <message>
        <source>КСВ, R и X в зависимости от частоты</source>
        <translation>SWR, R and X against frequency</translation>
    </message>
    <message>
        <source>Нет сканирования</source>
        <translation>No sweep</translation>
    </message>
    <message>
        <source>частота, кГц</source>
        <translation>frequency, kHz</translation>
    </message>
    <message>
        <source>КСВ</source>
        <translation>SWR</translation>
    </message>
    <message>
        <source>Ом</source>
        <translation>Ω</translation>
    </message>
    <message>
        <source>КСВ %1 на %2 кГц</source>
        <translation>SWR %1 at %2 kHz</translation>
    </message>
    <message>
        <source>цель %1</source>
        <translation>target %1</translation>
    </message>
    <message>
        <source>предыдущее сканирование</source>
        <translation>previous sweep</translation>
    </message>
    <message>
        <source>опорная: %1</source>
        <translation>reference: %1</translation>
    </message>
    <message>
        <source>другие: КСВ сплошной, R штрих, X штрих-пунктир</source>
        <translation>others: SWR solid, R dashed, X dash-dotted</translation>
    </message>
    <message>
        <source>Диаграмма Смита</source>
        <translation>Smith chart</translation>
    </message>
    <message>
        <source>Обзор диапазонов</source>
        <translation>Band survey</translation>
    </message>
    <message>
        <source>Антенна во времени</source>
        <translation>The antenna over time</translation>
    </message>
    <message>
        <source>резонанс, кГц</source>
        <translation>resonance, kHz</translation>
    </message>
    <message>
        <source>мин. КСВ</source>
        <translation>min. SWR</translation>
    </message>
    <message>
        <source>%1%2–%3%4 кГц (%5 кГц)</source>
        <translation>%1%2–%3%4 kHz (%5 kHz)</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>ru</source>
        <comment>the language code of the report&apos;s HTML</comment>
        <translation>en</translation>
    </message>
    <message>
        <source>Отчёт о сканировании</source>
        <translation>Sweep report</translation>
    </message>
    <message>
        <source>Всё показано у антенны, за фидером: %1</source>
        <translation>All shown at the antenna, beyond the feedline: %1</translation>
    </message>
    <message>
        <source>Итог</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>Точек</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>%1, %2–%3 кГц</source>
        <translation>%1, %2–%3 kHz</translation>
    </message>
    <message>
        <source>Резонанс</source>
        <translation>Resonance</translation>
    </message>
    <message>
        <source>%1 кГц</source>
        <translation>%1 kHz</translation>
    </message>
    <message>
        <source>Мин. КСВ</source>
        <translation>Min. SWR</translation>
    </message>
    <message>
        <source>%1 на %2 кГц</source>
        <translation>%1 at %2 kHz</translation>
    </message>
    <message>
        <source>КСВ ≤ 2</source>
        <translation>SWR ≤ 2</translation>
    </message>
    <message>
        <source>КСВ ≤ 1.5</source>
        <translation>SWR ≤ 1.5</translation>
    </message>
    <message>
        <source>Диапазоны</source>
        <translation>Bands</translation>
    </message>
    <message>
        <source> (элемент %1 м)</source>
        <translation> (element %1 m)</translation>
    </message>
    <message>
        <source>Подрезка</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>нет резонанса</source>
        <translation>no resonance</translation>
    </message>
    <message>
        <source>Фидер</source>
        <translation>Feedline</translation>
    </message>
    <message>
        <source>Маркеры</source>
        <translation>Markers</translation>
    </message>
    <message>
        <source>Согласование</source>
        <translation>Matching</translation>
    </message>
    <message>
        <source>Диапазон</source>
        <translation>Band</translation>
    </message>
    <message>
        <source>Резонанс, кГц</source>
        <translation>Resonance, kHz</translation>
    </message>
    <message>
        <source>Покрытие</source>
        <translation>Coverage</translation>
    </message>
    <message>
        <source>Язык отчёта: русский. Значения между точками сканирования интерполированы линейно по частоте.</source>
        <translation>Report language: English. Values between the sweep&apos;s points are interpolated linearly in frequency.</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n сканирований из журнала</source>
        <translation>
            <numerusform>%1: %n sweep from the journal</numerusform>
            <numerusform>%1: %n sweeps from the journal</numerusform>
        </translation>
    </message>
    <message>
        <source>Измерение кабеля</source>
        <translation>Cable measured</translation>
    </message>
    <message>
        <source>резонанс, кГц: ни в одном сканировании</source>
        <translation>resonance, kHz: in none of the sweeps</translation>
    </message>
</context>
<context>
    <name>Survey</name>
    <message>
        <source>весь диапазон</source>
        <translation>whole band</translation>
    </message>
    <message>
        <source>частично</source>
        <translation>partly</translation>
    </message>
    <message>
        <source>весь сканированный участок</source>
        <translation>all of the swept part</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
</context>
<context>
    <name>SurveyRun</name>
    <message>
        <source>анализатор не отвечает</source>
        <translation>analyser not responding</translation>
    </message>
    <message>
        <source>нет ни одной записи сканирования</source>
        <translation>not a single sweep record</translation>
    </message>
    <message>
        <source>Отметьте хотя бы один диапазон</source>
        <translation>Tick at least one band</translation>
    </message>
    <message>
        <source>порт не открывается</source>
        <translation>the port will not open</translation>
    </message>
    <message>
        <source>заголовок сканирования не читается</source>
        <translation>sweep header unreadable</translation>
    </message>
    <message>
        <source>запись %1 не читается</source>
        <translation>record %1 unreadable</translation>
    </message>
    <message>
        <source>прервано</source>
        <translation>interrupted</translation>
    </message>
    <message>
        <source>Прервано на %1: %2; %3 из %4</source>
        <translation>Interrupted at %1: %2; %3 of %4</translation>
    </message>
    <message>
        <source>Остановлено: %1 из %2</source>
        <translation>Stopped: %1 of %2</translation>
    </message>
    <message>
        <source>Готово: %1 из %2</source>
        <translation>Done: %1 of %2</translation>
    </message>
    <message>
        <source> · сколько осталось, станет ясно после первого диапазона</source>
        <translation> · time left will be known after the first band</translation>
    </message>
    <message>
        <source> · осталось меньше минуты</source>
        <translation> · less than a minute left</translation>
    </message>
    <message>
        <source> · осталось около %1 мин</source>
        <translation> · about %1 min left</translation>
    </message>
    <message numerus="yes">
        <source>Сканируется %1 (%2 из %3): %n байт · стоп после этого диапазона</source>
        <translation>
            <numerusform>Sweeping %1 (%2 of %3): %n byte · stopping after this band</numerusform>
            <numerusform>Sweeping %1 (%2 of %3): %n bytes · stopping after this band</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Сканируется %1 (%2 из %3): %n байт</source>
        <translation>
            <numerusform>Sweeping %1 (%2 of %3): %n byte</numerusform>
            <numerusform>Sweeping %1 (%2 of %3): %n bytes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SurveyWindow</name>
    <message>
        <source>Диапазон</source>
        <translation>Band</translation>
    </message>
    <message>
        <source>Резонанс, кГц</source>
        <translation>Resonance, kHz</translation>
    </message>
    <message>
        <source>Мин. КСВ</source>
        <translation>Min. SWR</translation>
    </message>
    <message>
        <source>где, кГц</source>
        <translation>at, kHz</translation>
    </message>
    <message>
        <source>КСВ ≤ 2, кГц</source>
        <translation>SWR ≤ 2, kHz</translation>
    </message>
    <message>
        <source>КСВ ≤ 2, %</source>
        <translation>SWR ≤ 2, %</translation>
    </message>
    <message>
        <source>Итог</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>; диапазон за краем сканирования (сканировано %1 из %2 кГц)</source>
        <translation>; band extends beyond the sweep (%1 of %2 kHz swept)</translation>
    </message>
    <message>
        <source>Обзор диапазонов</source>
        <translation>Band survey</translation>
    </message>
    <message>
        <source>Начать</source>
        <translation>Start survey</translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Сохранить...</source>
        <translation>Save...</translation>
    </message>
    <message>
        <source>Копировать изображение</source>
        <translation>Copy image</translation>
    </message>
    <message>
        <source>Двойной щелчок показывает сканирование диапазона на графике</source>
        <translation>Double-click to show the band&apos;s sweep on the graph</translation>
    </message>
    <message>
        <source>Строки — как измерено на входе кабеля: этот КСВ видит трансивер.</source>
        <translation>Rows are as measured at the feedline input: the SWR the transceiver sees.</translation>
    </message>
    <message>
        <source>Сохранять нечего: обзор еще не сканировал ни одного диапазона</source>
        <translation>Nothing to save: the survey has not swept any band yet</translation>
    </message>
    <message>
        <source>Строки обзора не сохранены: не удалось создать папку ни в %1, ни в домашней папке</source>
        <translation>The survey&apos;s rows were not saved: no folder could be made in %1 nor in the home folder</translation>
    </message>
    <message>
        <source>Строки обзора (%1) сохранены в %2: survey.csv и сканирования .s1p</source>
        <translation>Survey rows (%1) saved to %2: survey.csv and .s1p sweeps</translation>
    </message>
    <message>
        <source>Папка для обзора</source>
        <translation>Folder for the survey</translation>
    </message>
    <message>
        <source>Сохранено в %1: survey.csv и %2 .s1p</source>
        <translation>Saved to %1: survey.csv and %2 .s1p</translation>
    </message>
    <message>
        <source>Обзор начнется, когда закончится сканирование, которое сейчас идет</source>
        <translation>The survey will start when the sweep now in progress ends</translation>
    </message>
    <message>
        <source>Копировать нечего: обзор еще не сканировал ни одного диапазона</source>
        <translation>Nothing to copy: the survey has not swept any band yet</translation>
    </message>
    <message>
        <source>Обзор диапазонов: доля диапазона с КСВ ≤ 2</source>
        <translation>Band survey: share of each band with SWR ≤ 2</translation>
    </message>
    <message>
        <source> · КСВ ≥ 9.99 везде</source>
        <translation> · SWR ≥ 9.99 everywhere</translation>
    </message>
    <message>
        <source> · мин. КСВ %1 на %2 кГц</source>
        <translation> · min. SWR %1 at %2 kHz</translation>
    </message>
</context>
<context>
    <name>SweepFileOps</name>
    <message>
        <source>Сохранить сканирование</source>
        <translation>Save sweep</translation>
    </message>
    <message>
        <source>Touchstone (*.s1p);;CSV (*.csv);;Текст, как &quot;В файл&quot; (*.txt)</source>
        <translation>Touchstone (*.s1p);;CSV (*.csv);;Text, as &quot;To file&quot; (*.txt)</translation>
    </message>
    <message>
        <source>Открыть опорную кривую</source>
        <translation>Open reference trace</translation>
    </message>
    <message>
        <source>Сканирования (*.s1p *.csv *.txt);;Все файлы (*)</source>
        <translation>Sweeps (*.s1p *.csv *.txt);;All files (*)</translation>
    </message>
    <message>
        <source>Сохранить изображение</source>
        <translation>Save image</translation>
    </message>
</context>
<context>
    <name>SweepSession</name>
    <message>
        <source>Идет обзор диапазонов: дождитесь его конца, потом начните снова</source>
        <translation>Band survey in progress: wait for it to finish, then start again</translation>
    </message>
    <message>
        <source>Идет обзор диапазонов: дождитесь его конца и постройте график потом</source>
        <translation>Band survey in progress: wait for it to finish and graph afterwards</translation>
    </message>
    <message>
        <source>Идет сканирование: дождитесь его конца и щелкните строку снова</source>
        <translation>Sweep in progress: wait for it to finish and click the row again</translation>
    </message>
    <message>
        <source>Отметьте хотя бы один диапазон</source>
        <translation>Tick at least one band</translation>
    </message>
    <message>
        <source>связь с портом потеряна</source>
        <translation>connection to the port lost</translation>
    </message>
    <message>
        <source>окно закрыто</source>
        <translation>window closed</translation>
    </message>
    <message numerus="yes">
        <source>Устройство на порту %1 отвечает, но не сканированием: %n байт без единой записи. Проверьте порт и анализатор</source>
        <translation>
            <numerusform>The device on port %1 answers, but not with a sweep: %n byte without a single record. Check the port and the analyser</numerusform>
            <numerusform>The device on port %1 answers, but not with a sweep: %n bytes without a single record. Check the port and the analyser</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TApdComPort</name>
    <message>
        <source>Порт не выбран: выбор порта отменен</source>
        <translation>No port chosen: port selection cancelled</translation>
    </message>
    <message>
        <source>Порт 0 означает выбор порта, а выбирать здесь некому; последовательные устройства:</source>
        <translation>Port 0 means choosing a port, but there is nobody here to choose; serial devices:</translation>
    </message>
    <message>
        <source> нет</source>
        <translation> none</translation>
    </message>
    <message>
        <source>порт занят другой программой</source>
        <translation>the port is in use by another program</translation>
    </message>
    <message>
        <source>. Нет прав на устройство: добавьте пользователя в группу, которой принадлежит устройство (обычно dialout): sudo usermod -aG dialout $USER, затем войдите в систему заново</source>
        <translation>. No permission for the device: add the user to the group that owns it (usually dialout): sudo usermod -aG dialout $USER, then log in again</translation>
    </message>
    <message>
        <source>. Следующий &quot;Старт&quot; предложит список устройств</source>
        <translation>. The next &quot;Start&quot; will offer a list of devices</translation>
    </message>
    <message>
        <source>. Выберите порт 0, чтобы выбрать устройство из списка</source>
        <translation>. Choose port 0 to pick the device from a list</translation>
    </message>
    <message>
        <source>Не удалось открыть порт %1: %2</source>
        <translation>Cannot open port %1: %2</translation>
    </message>
    <message>
        <source>Связь с портом %1 потеряна: устройство отключено или не отвечает. Принятые байты сохранены; &quot;Старт&quot; откроет порт снова</source>
        <translation>Connection to port %1 lost: the device is unplugged or not responding. The bytes received are kept; &quot;Start&quot; will reopen the port</translation>
    </message>
</context>
<context>
    <name>TChart</name>
    <message>
        <source>  КСВ </source>
        <translation>  SWR </translation>
    </message>
    <message>
        <source>%1: %2 кГц
%3</source>
        <translation>%1: %2 kHz
%3</translation>
    </message>
    <message>
        <source>RL %1 дБ  |Γ| %2  |Z| %3 Ом</source>
        <translation>RL %1 dB  |Γ| %2  |Z| %3 Ω</translation>
    </message>
    <message>
        <source>  L %1 нГн</source>
        <translation>  L %1 nH</translation>
    </message>
    <message>
        <source>  C %1 пФ</source>
        <translation>  C %1 pF</translation>
    </message>
    <message>
        <source>%1: предел поля анализатора, |Z|, Q, L/C неточны</source>
        <translation>%1: the analyser&apos;s field limit; |Z|, Q, L/C inexact</translation>
    </message>
    <message>
        <source>Текущее</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>Предыдущее</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Опорная</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>КСВ</source>
        <translation>SWR</translation>
    </message>
    <message>
        <source>Зависимость выбранных параметров от частоты</source>
        <translation>Selected parameters vs frequency</translation>
    </message>
    <message>
        <source>Частота (кГц)</source>
        <translation>Frequency (kHz)</translation>
    </message>
    <message>
        <source> цель %1</source>
        <translation> target %1</translation>
    </message>
    <message>
        <source>Опорная кривая: %1</source>
        <translation>Reference trace: %1</translation>
    </message>
    <message>
        <source> — вне диапазона сканирования (%1–%2 кГц)</source>
        <translation> — outside the sweep range (%1–%2 kHz)</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Старт</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>График</source>
        <translation>Graph</translation>
    </message>
    <message>
        <source>В файл</source>
        <translation>To file</translation>
    </message>
    <message>
        <source>KCB</source>
        <translation>SWR</translation>
    </message>
    <message>
        <source>Активное</source>
        <translation>Resistance</translation>
    </message>
    <message>
        <source>Реактивное</source>
        <translation>Reactance</translation>
    </message>
    <message>
        <source>Перерисовать</source>
        <translation>Redraw</translation>
    </message>
    <message>
        <source>№ COM-порта:</source>
        <translation>COM port no.:</translation>
    </message>
    <message>
        <source>Измен.</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Байт принято:</source>
        <translation>Bytes received:</translation>
    </message>
    <message>
        <source>Меню ▾</source>
        <translation>Menu ▾</translation>
    </message>
    <message>
        <source>Все инструменты: сканирование, антенна, кабель и согласование, файлы, вид (также правый щелчок по графику и клавиша Menu)</source>
        <translation>All tools: sweep, antenna, feedline and matching, files, view (also a right-click on the graph or the Menu key)</translation>
    </message>
    <message>
        <source>Идет сканирование. Дождитесь окончания приема-цифры в правом верхнем углу!</source>
        <translation>Sweeping. Wait until the byte count at the top right stops!</translation>
    </message>
    <message>
        <source>Повтор: сканирование %1 · </source>
        <translation>Repeat: sweep %1 · </translation>
    </message>
    <message numerus="yes">
        <source>%n байт после конца сканирования не вошли в него · </source>
        <translation>
            <numerusform>%n byte after the end of the sweep was not part of it · </numerusform>
            <numerusform>%n bytes after the end of the sweep were not part of it · </numerusform>
        </translation>
    </message>
    <message>
        <source>Файл сохранен</source>
        <translation>File saved</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Маркеров может быть не больше %1: уберите один, чтобы поставить новый</source>
        <translation>At most %1 markers: remove one to place a new one</translation>
    </message>
    <message>
        <source>Идет обзор диапазонов: дождитесь его конца и щелкните строку снова</source>
        <translation>Band survey in progress: wait for it to finish and click the row again</translation>
    </message>
    <message numerus="yes">
        <source>Прерванное сканирование отброшено: %n байт · </source>
        <translation>
            <numerusform>Abandoned sweep dropped: %n byte · </numerusform>
            <numerusform>Abandoned sweep dropped: %n bytes · </numerusform>
        </translation>
    </message>
    <message>
        <source>Отчёт</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Обзор...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>Файл HTML:</source>
        <translation>HTML file:</translation>
    </message>
    <message>
        <source>И в PDF (A4, рядом, с тем же именем)</source>
        <translation>And as PDF (A4, beside it, the same name)</translation>
    </message>
    <message>
        <source>Что за антенна, что изменили, погода...</source>
        <translation>Which antenna, what changed, the weather...</translation>
    </message>
    <message>
        <source>Заметка:</source>
        <translation>Note:</translation>
    </message>
    <message>
        <source>В отчёте: график, итог, маркеры, диаграмма Смита, фидер, согласование, обзор диапазонов и журнал антенны — то, что есть сейчас в окне.</source>
        <translation>The report holds the chart, the summary, the markers, the Smith chart, the feedline, matching, the band survey and the antenna&apos;s journal — whatever the window has now.</translation>
    </message>
    <message>
        <source>Записать</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>Страница HTML (*.html)</source>
        <translation>HTML page (*.html)</translation>
    </message>
    <message>
        <source>Отчёт записан: %1</source>
        <translation>Report written: %1</translation>
    </message>
    <message>
        <source>Модели нужен диапазон: постройте график сканирования или выберите любительский диапазон</source>
        <translation>The model needs a band: build a sweep&apos;s graph or choose a ham band</translation>
    </message>
    <message>
        <source>Подгонять не к чему: сначала постройте график сканирования</source>
        <translation>Nothing to fit to: build a sweep&apos;s graph first</translation>
    </message>
    <message>
        <source>Расчет модели...</source>
        <translation>Computing the model...</translation>
    </message>
    <message>
        <source>Расчет модели отменен</source>
        <translation>Model computation cancelled</translation>
    </message>
    <message>
        <source>Размеры для резонанса на %1 кГц...</source>
        <translation>Sizing for resonance at %1 kHz...</translation>
    </message>
    <message>
        <source>Подгонка модели к сканированию...</source>
        <translation>Fitting the model to the sweep...</translation>
    </message>
    <message>
        <source>, подогнана</source>
        <translation>, fitted</translation>
    </message>
    <message>
        <source>Отчёту нужно сканирование: снимите его и нажмите «График»</source>
        <translation>A report needs a sweep: take one and press “Graph”</translation>
    </message>
</context>
<context>
    <name>TSmithChart</name>
    <message>
        <source>Диаграмма Смита</source>
        <translation>Smith chart</translation>
    </message>
    <message>
        <source>КСВ 2</source>
        <translation>SWR 2</translation>
    </message>
    <message>
        <source>Текущее</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>Предыдущее</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>%1: %2 кГц
R %3  X %4  КСВ %5</source>
        <translation>%1: %2 kHz
R %3  X %4  SWR %5</translation>
    </message>
</context>
<context>
    <name>ToolsMenu</name>
    <message>
        <source>Поставить маркер здесь</source>
        <translation>Place marker here</translation>
    </message>
    <message>
        <source>Убрать маркер</source>
        <translation>Remove marker</translation>
    </message>
    <message>
        <source>Сканирование</source>
        <translation>Sweep</translation>
    </message>
    <message>
        <source>Старт</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>График</source>
        <translation>Graph</translation>
    </message>
    <message>
        <source>Повторять сканирование</source>
        <translation>Repeat sweep</translation>
    </message>
    <message>
        <source>Рисовать во время приема</source>
        <translation>Draw while receiving</translation>
    </message>
    <message>
        <source>Обзор диапазонов...</source>
        <translation>Band survey...</translation>
    </message>
    <message>
        <source>Антенна</source>
        <translation>Antenna</translation>
    </message>
    <message>
        <source>Целевая частота...</source>
        <translation>Target frequency...</translation>
    </message>
    <message>
        <source>Длина элемента...</source>
        <translation>Element length...</translation>
    </message>
    <message>
        <source>Поставить маркер</source>
        <translation>Place marker</translation>
    </message>
    <message>
        <source>Маркер на минимум КСВ</source>
        <translation>Marker at SWR minimum</translation>
    </message>
    <message>
        <source>Маркер на резонанс</source>
        <translation>Marker at resonance</translation>
    </message>
    <message>
        <source>Убрать все маркеры</source>
        <translation>Remove all markers</translation>
    </message>
    <message>
        <source>Панель маркеров</source>
        <translation>Marker panel</translation>
    </message>
    <message>
        <source>Кабель и согласование</source>
        <translation>Feedline and matching</translation>
    </message>
    <message>
        <source>Кабель...</source>
        <translation>Feedline...</translation>
    </message>
    <message>
        <source>Кабель: измерить...</source>
        <translation>Measure cable...</translation>
    </message>
    <message>
        <source>Согласование...</source>
        <translation>Matching...</translation>
    </message>
    <message>
        <source>У антенны</source>
        <translation>At the antenna</translation>
    </message>
    <message>
        <source>Телефон...</source>
        <translation>Phone...</translation>
    </message>
    <message>
        <source>Крупно</source>
        <translation>Big read-out</translation>
    </message>
    <message>
        <source>Звук КСВ</source>
        <translation>SWR tone</translation>
    </message>
    <message>
        <source>Файлы</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>Сохранить сканирование как...</source>
        <translation>Save sweep as...</translation>
    </message>
    <message>
        <source>Открыть опорную кривую...</source>
        <translation>Open reference trace...</translation>
    </message>
    <message>
        <source>Убрать опорную кривую</source>
        <translation>Remove reference trace</translation>
    </message>
    <message>
        <source>Копировать изображение</source>
        <translation>Copy image</translation>
    </message>
    <message>
        <source>Сохранить изображение в PNG...</source>
        <translation>Save image as PNG...</translation>
    </message>
    <message>
        <source>Вид</source>
        <translation>View</translation>
    </message>
    <message>
        <source>КСВ на отдельной оси</source>
        <translation>SWR on a separate axis</translation>
    </message>
    <message>
        <source>Диаграмма Смита</source>
        <translation>Smith chart</translation>
    </message>
    <message>
        <source>План диапазонов</source>
        <translation>Band plan</translation>
    </message>
    <message>
        <source>Район 1 (Европа, Африка, Ближний Восток)</source>
        <translation>Region 1 (Europe, Africa, Middle East)</translation>
    </message>
    <message>
        <source>Район 2 (Америка)</source>
        <translation>Region 2 (Americas)</translation>
    </message>
    <message>
        <source>Район 3 (Азия, Океания)</source>
        <translation>Region 3 (Asia, Oceania)</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Убрать маркер %1</source>
        <translation>Remove marker %1</translation>
    </message>
    <message>
        <source>Антенна...</source>
        <translation>Antenna...</translation>
    </message>
    <message>
        <source>Журнал...</source>
        <translation>Journal...</translation>
    </message>
    <message>
        <source>Вести журнал</source>
        <translation>Keep the journal</translation>
    </message>
    <message>
        <source>Убрать кривые журнала</source>
        <translation>Clear the journal&apos;s traces</translation>
    </message>
    <message>
        <source>Антенна: без имени...</source>
        <translation>Antenna: unnamed...</translation>
    </message>
    <message>
        <source>Антенна: %1...</source>
        <translation>Antenna: %1...</translation>
    </message>
    <message>
        <source>Отчёт...</source>
        <translation>Report...</translation>
    </message>
    <message>
        <source>Модель антенны...</source>
        <translation>Antenna model...</translation>
    </message>
</context>
<context>
    <name>TrendStrip</name>
    <message>
        <source>Тренд: резонанс (или частота минимума КСВ) и минимальный КСВ последних сканирований этого диапазона</source>
        <translation>Trend: resonance (or frequency of minimum SWR) and minimum SWR over the latest sweeps of this band</translation>
    </message>
    <message>
        <source>кГц</source>
        <translation>kHz</translation>
    </message>
    <message>
        <source>мин. КСВ</source>
        <translation>min. SWR</translation>
    </message>
    <message>
        <source>цель %1 кГц</source>
        <translation>target %1 kHz</translation>
    </message>
    <message>
        <source>КСВ %1</source>
        <translation>SWR %1</translation>
    </message>
    <message>
        <source>резонанс %1 кГц</source>
        <translation>resonance %1 kHz</translation>
    </message>
    <message>
        <source>мин. КСВ на %1 кГц</source>
        <translation>min. SWR at %1 kHz</translation>
    </message>
</context>
<context>
    <name>Tuning</name>
    <message>
        <source>На антенне R &lt; 0: %1 из %2 — </source>
        <translation>At the antenna R &lt; 0: %1 of %2 — </translation>
    </message>
    <message>
        <source>потери кабеля больше измеренного рассогласования, проверьте кабель и длину</source>
        <translation>the cable loss exceeds the measured mismatch; check the cable and its length</translation>
    </message>
    <message>
        <source>показания анализатора на пределе поля (КСВ 9.99, R 9999, X −99 или 999)</source>
        <translation>the analyser&apos;s readings are at the limit of their range (SWR 9.99, R 9999, X −99 or 999)</translation>
    </message>
    <message>
        <source>
  из них %1 — </source>
        <translation>
  of which %1 — </translation>
    </message>
    <message>
        <source>Целевая частота</source>
        <translation>Target frequency</translation>
    </message>
    <message>
        <source>Частота, на которую настраивается антенна, кГц:</source>
        <translation>Frequency the antenna is tuned for, kHz:</translation>
    </message>
    <message>
        <source>Длина элемента</source>
        <translation>Element length</translation>
    </message>
    <message>
        <source>не задана</source>
        <translation>not set</translation>
    </message>
    <message>
        <source>Длина, которую вы режете, м:</source>
        <translation>Length you are cutting, m:</translation>
    </message>
    <message>
        <source>весь элемент (вертикал, рамка или весь диполь)</source>
        <translation>whole element (vertical, loop or whole dipole)</translation>
    </message>
    <message>
        <source>одно плечо диполя</source>
        <translation>one leg of a dipole</translation>
    </message>
    <message>
        <source>Для справки: полуволна на %1 кГц в свободном пространстве — %2 м;
провод обычно на несколько процентов короче.</source>
        <translation>For reference: a half wave at %1 kHz in free space is %2 m;
wire is usually a few per cent shorter.</translation>
    </message>
    <message>
        <source>Длина элемента — число метров, например 10.05</source>
        <translation>The element length is a number of metres, e.g. 10.05</translation>
    </message>
    <message>
        <source>Минимума КСВ пока нет: постройте график сканирования</source>
        <translation>No SWR minimum yet: graph a sweep first</translation>
    </message>
    <message>
        <source>Резонанса пока нет: постройте график сканирования</source>
        <translation>No resonance yet: graph a sweep first</translation>
    </message>
    <message>
        <source>В этом сканировании резонанса нет</source>
        <translation>This sweep has no resonance</translation>
    </message>
</context>
</TS>
