<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="ru">
<context>
    <name>CableWindow</name>
    <message numerus="yes">
        <source>%1: %2–%3 кГц, %n точек</source>
        <translation>
            <numerusform>%1: %2–%3 кГц, %n точка</numerusform>
            <numerusform>%1: %2–%3 кГц, %n точки</numerusform>
            <numerusform>%1: %2–%3 кГц, %n точек</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Волновое сопротивление: %1 Ом (разброс %2 Ом по %n частотам)</source>
        <translation>
            <numerusform>Волновое сопротивление: %1 Ом (разброс %2 Ом по %n частоте)</numerusform>
            <numerusform>Волновое сопротивление: %1 Ом (разброс %2 Ом по %n частотам)</numerusform>
            <numerusform>Волновое сопротивление: %1 Ом (разброс %2 Ом по %n частотам)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>JournalWindow</name>
    <message numerus="yes">
        <source>Сканирований: %n</source>
        <translation>
            <numerusform>%n сканирование</numerusform>
            <numerusform>%n сканирования</numerusform>
            <numerusform>%n сканирований</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1%2: %n сканирований</source>
        <translation>
            <numerusform>%1%2: %n сканирование</numerusform>
            <numerusform>%1%2: %n сканирования</numerusform>
            <numerusform>%1%2: %n сканирований</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LiveDrawing</name>
    <message numerus="yes">
        <source>%n точек</source>
        <translation>
            <numerusform>%n точка</numerusform>
            <numerusform>%n точки</numerusform>
            <numerusform>%n точек</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Model</name>
    <message numerus="yes">
        <source>%1 %2 м, %n радиалов по %3 м</source>
        <translation>
            <numerusform>%1 %2 м, %n радиал по %3 м</numerusform>
            <numerusform>%1 %2 м, %n радиала по %3 м</numerusform>
            <numerusform>%1 %2 м, %n радиалов по %3 м</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Overlays</name>
    <message numerus="yes">
        <source>… и еще %n строк</source>
        <translation>
            <numerusform>… и еще %n строка</numerusform>
            <numerusform>… и еще %n строки</numerusform>
            <numerusform>… и еще %n строк</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message numerus="yes">
        <source>%1: %n сканирований из журнала</source>
        <translation>
            <numerusform>%1: %n сканирование из журнала</numerusform>
            <numerusform>%1: %n сканирования из журнала</numerusform>
            <numerusform>%1: %n сканирований из журнала</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SurveyRun</name>
    <message numerus="yes">
        <source>Сканируется %1 (%2 из %3): %n байт · стоп после этого диапазона</source>
        <translation>
            <numerusform>Сканируется %1 (%2 из %3): %n байт · стоп после этого диапазона</numerusform>
            <numerusform>Сканируется %1 (%2 из %3): %n байта · стоп после этого диапазона</numerusform>
            <numerusform>Сканируется %1 (%2 из %3): %n байт · стоп после этого диапазона</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Сканируется %1 (%2 из %3): %n байт</source>
        <translation>
            <numerusform>Сканируется %1 (%2 из %3): %n байт</numerusform>
            <numerusform>Сканируется %1 (%2 из %3): %n байта</numerusform>
            <numerusform>Сканируется %1 (%2 из %3): %n байт</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SweepSession</name>
    <message numerus="yes">
        <source>Устройство на порту %1 отвечает, но не сканированием: %n байт без единой записи. Проверьте порт и анализатор</source>
        <translation>
            <numerusform>Устройство на порту %1 отвечает, но не сканированием: %n байт без единой записи. Проверьте порт и анализатор</numerusform>
            <numerusform>Устройство на порту %1 отвечает, но не сканированием: %n байта без единой записи. Проверьте порт и анализатор</numerusform>
            <numerusform>Устройство на порту %1 отвечает, но не сканированием: %n байт без единой записи. Проверьте порт и анализатор</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message numerus="yes">
        <source>%n байт после конца сканирования не вошли в него · </source>
        <translation>
            <numerusform>%n байт после конца сканирования не вошел в него · </numerusform>
            <numerusform>%n байта после конца сканирования не вошли в него · </numerusform>
            <numerusform>%n байт после конца сканирования не вошли в него · </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Прерванное сканирование отброшено: %n байт · </source>
        <translation>
            <numerusform>Прерванное сканирование отброшено: %n байт · </numerusform>
            <numerusform>Прерванное сканирование отброшено: %n байта · </numerusform>
            <numerusform>Прерванное сканирование отброшено: %n байт · </numerusform>
        </translation>
    </message>
</context>
</TS>
