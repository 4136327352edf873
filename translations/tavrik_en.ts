<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>AnalyserLink</name>
    <message>
        <source>Диапазон &quot;%1&quot; не входит в список диапазонов: выберите диапазон из списка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Номер порта должен быть от 0 до 65535</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Анализатор не отвечает: за %1 с после &quot;Старт&quot; с порта COM%2 (%3) не пришло ни одного байта. Проверьте номер порта, раздел [ports] в config.ini, кабель и питание анализатора</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Bands</name>
    <message>
        <source>Заданный</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BigReadout</name>
    <message>
        <source>Крупно</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> · идет сканирование: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>КСВ —</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>КСВ ≥ 9.99</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>КСВ %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>минимум на %1 кГц</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>резонанса нет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>резонанс %1 кГц</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нажмите «Старт»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>КСВ ≤ 2 на %1 % диапазона %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Esc — закрыть</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CableWindow</name>
    <message>
        <source>Не число от 0 до %1: &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В сканировании разомкнутого кабеля нет резонанса.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В сканировании замкнутого кабеля нет резонанса.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Всего один резонанс: его порядок, а значит и длина, не определен. Снимите более широкий диапазон.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Резонансы не кратны одной частоте четверти волны: это сканирования одного кабеля, сначала разомкнутого, потом замкнутого?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Оба сканирования резонируют одинаково на одной частоте: это не один кабель, разомкнутый и замкнутый (одно и то же сканирование дважды?).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Введите длину кабеля или коэффициент укорочения, чтобы узнать второе.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Потери меньше, чем позволяет измерить разрешение анализатора (не больше %1 дБ при 10 МГц).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Потери не видны: нет последовательного резонанса, а КСВ везде на пределе 9.99.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Волновое сопротивление не определить: нет частот, где оба сканирования в пределах шкал анализатора.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Потери на 100 м — когда известна длина кабеля.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Введенная длина больше электрической длины кабеля (коэффициент укорочения вышел бы больше 1): это длина этого кабеля?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Кабель: измерить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Подключите кабель к анализатору и выберите диапазон («1-10 MHz», «10-20 MHz» или «20-30 MHz» подходят большинству кабелей). Снимите сканирование с разомкнутым дальним концом, затем с замкнутым.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Снять разомкнутый</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Снять замкнутый</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Из файла...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Конец разомкнут:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Конец замкнут:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>если известна</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>или коэффициент укорочения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Длина кабеля, м:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Коэффициент укорочения:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>или кабель из таблицы:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отрезок на частоте, кГц:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Применить как кабель</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Конец</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Резонанс</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Частота, кГц</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R, Ом</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>n (λ/4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Потери, дБ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>сканирование...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (прервано)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сканирование разомкнутого кабеля</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сканирование замкнутого кабеля</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сканирования (*.s1p *.csv *.txt);;Все файлы (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Снимите или откройте сканирования кабеля.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Электрическая длина (длина / VF): %1; четверть волны на %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> м</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> кГц</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Коэффициент укорочения: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Длина кабеля: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Потери при 10 МГц: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> дБ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> дБ на 100 м</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Волновое сопротивление: %1 Ом (разброс %2 Ом по %3 частотам)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>разомкнут</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>замкнут</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>последовательный</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>параллельный</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Введите частоту отрезка в кГц.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Для длины отрезка нужен коэффициент укорочения: введите длину кабеля или коэффициент.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отрезок λ/4 на %1 кГц: %2 м (разомкнутый — короткое замыкание на входе, замкнутый — разрыв); λ/2: %3 м (повторяет нагрузку).</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1: %2–%3 кГц, %n точек</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ChartOps</name>
    <message>
        <source>КСВ с согласующей цепью</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>КСВ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, предыдущее</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, опорная</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось сохранить изображение %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>   сплошные линии: текущее сканирование</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, пунктир: предыдущее</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Последовательный порт:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tavrik %1
Программа для антенного анализатора на последовательном порту.

Файл настроек: %2
Файл &quot;В файл&quot;: %3

Лицензия: GNU GPL версии 3 или более поздней.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Failure</name>
    <message>
        <source>это не обычный файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось прочитать файл %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нечего записывать: для текущего сканирования не построен график (нажмите &quot;График&quot;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось записать файл %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Неизвестный формат файла %1: ожидается расширение .s1p, .csv или .txt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Формат .txt хранит частоту в целых кГц: точки %1 (%2 Гц) и %3 (%4 Гц) совпали бы; сохраните в .csv или .s1p</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл %1 слишком велик: допустимо не более 64 МБ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нет начатого сканирования: сначала нажмите &quot;Старт&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Неизвестный код шага частоты &apos;%1&apos; в заголовке (ожидается 1, 2, 3 или 4)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FeedlineDialog</name>
    <message>
        <source> м</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>На антенне: %1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>На антенне: измеренный кабель %1 Ом, VF %2, %3 дБ/100 м, %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>На антенне: свой кабель %1 Ом, VF %2, %3 дБ/100 м, %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Кабель</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>свой</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>измеренный</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Ом</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> дБ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показывать на антенне</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Кабель:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Длина:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Волновое сопротивление:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Коэффициент укорочения:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Потери на 100 м при 10 МГц:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FieldMode</name>
    <message>
        <source>цель (середина диапазона) %1 кГц</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>цель %1 кГц</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> · по %1 см с каждого плеча</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> · у диполя по %1 см с каждого плеча</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Звук КСВ: на этом компьютере нет устройства вывода звука. Программа работает как обычно, только без звука.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LiveDrawing</name>
    <message>
        <source>; заголовок не читается</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; запись %1 не читается</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Прервано: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Готово: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, %1–%2 кГц</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, %1 с</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Прием: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, %1 кГц</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n точек</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MarkerPanel</name>
    <message>
        <source>№</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>f, кГц</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>КСВ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R, Ом</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X, Ом</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RL, дБ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>|Z|, Ом</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Предыдущее: КСВ / R / X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Опорная: КСВ / R / X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>вне сканирования</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет сканирования</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L %1 нГн</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C %1 пФ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Значения между точками сканирования интерполированы линейно по частоте, а не взяты у ближайшей точки. Δ: текущее минус предыдущее (опорное).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MatchWindow</name>
    <message>
        <source>L %1 нГн</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L %1 мкГн</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C %1 пФ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> последовательно</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> параллельно</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> параллельно антенне</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> параллельно входу</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
КСВ ≤ 2: %1–%2 кГц (%3 кГц)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
КСВ ≤ 2: уже шага сканирования</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Согласование</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> кГц</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Частота:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выбранная цепь рисуется на графике пунктиром: КСВ антенны с ней.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 кГц</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>своя</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 кГц, %2: Z = %3 %4 j%5 Ом</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
КСВ не выше 1.05: согласующая цепь не нужна.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MatchingTool</name>
    <message>
        <source>Постройте график сканирования: цепь рассчитывается по нему.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>маркер %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>резонанс</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>минимум КСВ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 кГц: R = %2 Ом — без активного сопротивления нагрузку L-цепью не согласовать.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>на антенне</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>на входе анализатора</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Overlays</name>
    <message>
        <source>Резонанс: нет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Резонанс: %1 кГц</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>   мин. КСВ %1 на %2 кГц</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1%2–%3%4 кГц (%5 кГц)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
КСВ ≤ 2: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>весь диапазон</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нигде</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>КСВ ≤ 2 на %1 кГц, %2 % диапазона</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; диапазон за краем сканирования</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Цель (середина диапазона) %1 кГц: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Цель %1 кГц: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>резонанс на цели (%1 кГц)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>резонанс ниже на %1 кГц — укоротить на </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>резонанс ниже на %1 кГц — удлинить на </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>резонанс выше на %1 кГц — укоротить на </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>резонанс выше на %1 кГц — удлинить на </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 см (%2 %; по %3 см с каждого плеча)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 см (%2 %; у диполя по %3 см с каждого плеча)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>резонанс на цели</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>укоротить на %1 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>удлинить на %1 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>укоротить на %1 см</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>удлинить на %1 см</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Повтор: сканирование 99 · Прием: 30005 точек, 30000 кГц, 99 с</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>мин. КСВ %1 на %2 кГц</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Page</name>
    <message>
        <source>Антенна</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Подключение…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Связь с программой</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Мин. КСВ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Резонанс</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>кГц</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>КСВ по частоте</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Резонанс по сканированиям</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Старт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Повторять сканирование</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Заданный</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>точка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>точки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>точек</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет резонанса</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Цель (середина диапазона) %1 кГц</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Цель %1 кГц</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>резонанс на цели</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> · резонанс %1 кГц</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> · резонанс ниже на %1 кГц</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> · резонанс выше на %1 кГц</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>укоротить на %1 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>удлинить на %1 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> · по %1 см с каждого плеча</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> · у диполя по %1 см с каждого плеча</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>укоротить на %1 см</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>удлинить на %1 см</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сканирование: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Готово: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нажмите «Старт»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>на %1 кГц</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>КСВ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R, Ом</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X, Ом</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Идет сканирование…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сканирований пока нет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 кГц</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нужно хотя бы одно сканирование с резонансом</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>цель %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нет связи с программой, подключаюсь снова…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Программа не ответила</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PhoneWindow</name>
    <message>
        <source>Телефон</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сканирование на телефоне у антенны: откройте адрес в браузере телефона или наведите камеру на код. Телефон и компьютер должны быть в одной сети.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Страница для телефона включена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Порт TCP:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Кнопки «Старт» и «Повторять сканирование» на телефоне</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Постоянный адрес (ключ хранится в config.ini)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Без этого при каждом запуске программы адрес новый, и старая закладка на телефоне перестает открываться.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Копировать адрес</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Открыто страниц: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выключено: страница не открывается ни с какого устройства.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QrCode</name>
    <message>
        <source>Адрес не помещается в QR-код</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RemoteServer</name>
    <message>
        <source>Не удалось открыть сервер на порту %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Survey</name>
    <message>
        <source>весь диапазон</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>частично</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>весь сканированный участок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SurveyRun</name>
    <message>
        <source>анализатор не отвечает</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет ни одной записи сканирования</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отметьте хотя бы один диапазон</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>порт не открывается</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>заголовок сканирования не читается</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>запись %1 не читается</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>прервано</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Прервано на %1: %2; %3 из %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Остановлено: %1 из %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Готово: %1 из %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сканируется %1 (%2 из %3): %4 байт · стоп после этого диапазона</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сканируется %1 (%2 из %3): %4 байт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> · сколько осталось, станет ясно после первого диапазона</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> · осталось меньше минуты</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> · осталось около %1 мин</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SurveyWindow</name>
    <message>
        <source>Диапазон</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Резонанс, кГц</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Мин. КСВ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>где, кГц</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>КСВ ≤ 2, кГц</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>КСВ ≤ 2, %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Итог</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; диапазон за краем сканирования (сканировано %1 из %2 кГц)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обзор диапазонов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Начать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Копировать изображение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Двойной щелчок показывает сканирование диапазона на графике</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Строки — как измерено на входе кабеля: этот КСВ видит трансивер.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранять нечего: обзор еще не сканировал ни одного диапазона</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Строки обзора не сохранены: не удалось создать папку ни в %1, ни в домашней папке</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Строки обзора (%1) сохранены в %2: survey.csv и сканирования .s1p</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Папка для обзора</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранено в %1: survey.csv и %2 .s1p</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обзор начнется, когда закончится сканирование, которое сейчас идет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Копировать нечего: обзор еще не сканировал ни одного диапазона</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обзор диапазонов: доля диапазона с КСВ ≤ 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> · КСВ ≥ 9.99 везде</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> · мин. КСВ %1 на %2 кГц</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SweepFileOps</name>
    <message>
        <source>Сохранить сканирование</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Touchstone (*.s1p);;CSV (*.csv);;Текст, как &quot;В файл&quot; (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Открыть опорную кривую</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сканирования (*.s1p *.csv *.txt);;Все файлы (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить изображение</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SweepSession</name>
    <message>
        <source>Идет обзор диапазонов: дождитесь его конца, потом начните снова</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Идет обзор диапазонов: дождитесь его конца и постройте график потом</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Идет сканирование: дождитесь его конца и щелкните строку снова</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отметьте хотя бы один диапазон</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>связь с портом потеряна</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>окно закрыто</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TApdComPort</name>
    <message>
        <source>Порт не выбран: выбор порта отменен</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Порт 0 означает выбор порта, а выбирать здесь некому; последовательные устройства:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> нет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>порт занят другой программой</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>. Нет прав на устройство: добавьте пользователя в группу, которой принадлежит устройство (обычно dialout): sudo usermod -aG dialout $USER, затем войдите в систему заново</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>. Следующий &quot;Старт&quot; предложит список устройств</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>. Выберите порт 0, чтобы выбрать устройство из списка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось открыть порт %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Связь с портом %1 потеряна: устройство отключено или не отвечает. Принятые байты сохранены; &quot;Старт&quot; откроет порт снова</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TChart</name>
    <message>
        <source>  КСВ </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 кГц
%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RL %1 дБ  |Γ| %2  |Z| %3 Ом</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  L %1 нГн</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  C %1 пФ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: предел поля анализатора, |Z|, Q, L/C неточны</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Текущее</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Предыдущее</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Опорная</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>КСВ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Зависимость выбранных параметров от частоты</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Частота (кГц)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> цель %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Опорная кривая: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> — вне диапазона сканирования (%1–%2 кГц)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Старт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>График</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KCB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Активное</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Реактивное</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Перерисовать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>№ COM-порта:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Измен.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Байт принято:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Инструменты ▾</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Все инструменты: сканирование, антенна, кабель и согласование, файлы, вид (также правый щелчок по графику и клавиша Menu)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Идет сканирование. Дождитесь окончания приема-цифры в правом верхнем углу!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Повтор: сканирование %1 · </source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n байт после конца сканирования не вошли в него · </source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Файл сохранен</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>О программе</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Маркеров может быть не больше %1: уберите один, чтобы поставить новый</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Идет обзор диапазонов: дождитесь его конца и щелкните строку снова</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSmithChart</name>
    <message>
        <source>Диаграмма Смита</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>КСВ 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Текущее</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Предыдущее</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 кГц
R %3  X %4  КСВ %5</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToolsMenu</name>
    <message>
        <source>Поставить маркер здесь</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Убрать маркер</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сканирование</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Старт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>График</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Повторять сканирование</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Рисовать во время приема</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обзор диапазонов...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Антенна</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Целевая частота...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Длина элемента...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Поставить маркер</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Маркер на минимум КСВ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Маркер на резонанс</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Убрать все маркеры</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Панель маркеров</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Кабель и согласование</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Кабель...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Кабель: измерить...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Согласование...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>У антенны</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Телефон...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Крупно</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Звук КСВ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файлы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить сканирование как...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Открыть опорную кривую...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Убрать опорную кривую</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Копировать изображение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить изображение в PNG...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вид</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>КСВ на отдельной оси</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Диаграмма Смита</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>План диапазонов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Район 1 (Европа, Африка, Ближний Восток)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Район 2 (Америка)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Район 3 (Азия, Океания)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>О программе</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Убрать маркер %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TrendStrip</name>
    <message>
        <source>Тренд: резонанс (или частота минимума КСВ) и минимальный КСВ последних сканирований этого диапазона</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>кГц</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>мин. КСВ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>цель %1 кГц</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>КСВ %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>резонанс %1 кГц</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>мин. КСВ на %1 кГц</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tuning</name>
    <message>
        <source>На антенне R &lt; 0: %1 из %2 — </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>потери кабеля больше измеренного рассогласования, проверьте кабель и длину</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>показания анализатора на пределе поля (КСВ 9.99, R 9999, X −99 или 999)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
  из них %1 — </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Целевая частота</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Частота, на которую настраивается антенна, кГц:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Длина элемента</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>не задана</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Длина, которую вы режете, м:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>весь элемент (вертикал, рамка или весь диполь)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>одно плечо диполя</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Для справки: полуволна на %1 кГц в свободном пространстве — %2 м;
провод обычно на несколько процентов короче.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Длина элемента — число метров, например 10.05</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Минимума КСВ пока нет: постройте график сканирования</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Резонанса пока нет: постройте график сканирования</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В этом сканировании резонанса нет</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
